#pragma once
// Course 36: 分类.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course36 {

class AnimationAUI : public courses::AnimationA<36> {};
class AnimationBUI : public courses::AnimationB<36> {};
class TeachingUI : public courses::Teaching<36> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course36
