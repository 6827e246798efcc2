#pragma once
// Course 5: 1和许多.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course5 {

class AnimationAUI : public courses::AnimationA<5> {};
class AnimationBUI : public courses::AnimationB<5> {};
class TeachingUI : public courses::Teaching<5> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course5
