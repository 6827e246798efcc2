#pragma once
// Course 21: 比多少.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course21 {

class AnimationAUI : public courses::AnimationA<21> {};
class AnimationBUI : public courses::AnimationB<21> {};
class TeachingUI : public courses::Teaching<21> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course21
