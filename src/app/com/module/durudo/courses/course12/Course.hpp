#pragma once
// Course 12: 前和后.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course12 {

class AnimationAUI : public courses::AnimationA<12> {};
class AnimationBUI : public courses::AnimationB<12> {};
class TeachingUI : public courses::Teaching<12> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course12
