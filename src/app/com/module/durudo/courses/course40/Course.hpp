#pragma once
// Course 40: 认识球体.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course40 {

class AnimationAUI : public courses::AnimationA<40> {};
class AnimationBUI : public courses::AnimationB<40> {};
class TeachingUI : public courses::Teaching<40> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course40
