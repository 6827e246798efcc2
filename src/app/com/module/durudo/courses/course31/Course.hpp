#pragma once
// Course 31: 10以内的加减法.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course31 {

class AnimationAUI : public courses::AnimationA<31> {};
class AnimationBUI : public courses::AnimationB<31> {};
class TeachingUI : public courses::Teaching<31> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course31
