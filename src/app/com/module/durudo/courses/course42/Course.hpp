#pragma once
// Course 42: 星期.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course42 {

class AnimationAUI : public courses::AnimationA<42> {};
class AnimationBUI : public courses::AnimationB<42> {};
class TeachingUI : public courses::Teaching<42> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course42
