#pragma once
// Course 35: 认识人民币：元.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course35 {

class AnimationAUI : public courses::AnimationA<35> {};
class AnimationBUI : public courses::AnimationB<35> {};
class TeachingUI : public courses::Teaching<35> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course35
