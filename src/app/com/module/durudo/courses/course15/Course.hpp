#pragma once
// Course 15: 第几：到10的位置、楼层和排.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course15 {

class AnimationAUI : public courses::AnimationA<15> {};
class AnimationBUI : public courses::AnimationB<15> {};
class TeachingUI : public courses::Teaching<15> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course15
