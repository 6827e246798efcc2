#pragma once
// Course 6: 认识三角形.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course6 {

class AnimationAUI : public courses::AnimationA<6> {};
class AnimationBUI : public courses::AnimationB<6> {};
class TeachingUI : public courses::Teaching<6> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course6
