#pragma once
// Course 37: 找不同.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course37 {

class AnimationAUI : public courses::AnimationA<37> {};
class AnimationBUI : public courses::AnimationB<37> {};
class TeachingUI : public courses::Teaching<37> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course37
