#pragma once
// Course 39: 认识长方体.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course39 {

class AnimationAUI : public courses::AnimationA<39> {};
class AnimationBUI : public courses::AnimationB<39> {};
class TeachingUI : public courses::Teaching<39> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course39
