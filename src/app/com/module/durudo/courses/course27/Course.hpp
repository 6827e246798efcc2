#pragma once
// Course 27: 东南西北.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course27 {

class AnimationAUI : public courses::AnimationA<27> {};
class AnimationBUI : public courses::AnimationB<27> {};
class TeachingUI : public courses::Teaching<27> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course27
