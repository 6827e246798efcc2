#pragma once
// Course 30: 5以内的加减法.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course30 {

class AnimationAUI : public courses::AnimationA<30> {};
class AnimationBUI : public courses::AnimationB<30> {};
class TeachingUI : public courses::Teaching<30> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course30
