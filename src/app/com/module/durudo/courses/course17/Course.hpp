#pragma once
// Course 17: 单数和双数.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course17 {

class AnimationAUI : public courses::AnimationA<17> {};
class AnimationBUI : public courses::AnimationB<17> {};
class TeachingUI : public courses::Teaching<17> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course17
