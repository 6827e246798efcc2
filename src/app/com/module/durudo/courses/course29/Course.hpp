#pragma once
// Course 29: 20以内的数.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course29 {

class AnimationAUI : public courses::AnimationA<29> {};
class AnimationBUI : public courses::AnimationB<29> {};
class TeachingUI : public courses::Teaching<29> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course29
