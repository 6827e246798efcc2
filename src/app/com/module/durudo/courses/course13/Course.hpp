#pragma once
// Course 13: 左和右.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course13 {

class AnimationAUI : public courses::AnimationA<13> {};
class AnimationBUI : public courses::AnimationB<13> {};
class TeachingUI : public courses::Teaching<13> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course13
