#pragma once
// Course 34: 认识人民币：角.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course34 {

class AnimationAUI : public courses::AnimationA<34> {};
class AnimationBUI : public courses::AnimationB<34> {};
class TeachingUI : public courses::Teaching<34> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course34
