#pragma once
// Course 20: 一一对应.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course20 {

class AnimationAUI : public courses::AnimationA<20> {};
class AnimationBUI : public courses::AnimationB<20> {};
class TeachingUI : public courses::Teaching<20> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course20
