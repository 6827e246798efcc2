#pragma once
// Course 43: 认识时钟.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course43 {

class AnimationAUI : public courses::AnimationA<43> {};
class AnimationBUI : public courses::AnimationB<43> {};
class TeachingUI : public courses::Teaching<43> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course43
