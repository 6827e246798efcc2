#pragma once
// Course 11: 上和下.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course11 {

class AnimationAUI : public courses::AnimationA<11> {};
class AnimationBUI : public courses::AnimationB<11> {};
class TeachingUI : public courses::Teaching<11> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course11
