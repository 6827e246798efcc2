#pragma once
// Course 32: 20以内的加减法.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course32 {

class AnimationAUI : public courses::AnimationA<32> {};
class AnimationBUI : public courses::AnimationB<32> {};
class TeachingUI : public courses::Teaching<32> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course32
