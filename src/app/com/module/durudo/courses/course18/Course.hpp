#pragma once
// Course 18: 粗和细、轻和重.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"
#include "com/module/durudo/courses/course18/PracticeB.hpp"

namespace course18 {

class AnimationAUI : public courses::AnimationA<18> {};
class AnimationBUI : public courses::AnimationB<18> {};
class TeachingUI : public courses::Teaching<18> {};
using PracticeAUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course18
