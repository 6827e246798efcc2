#pragma once
// Course 33: 认识人民币：分.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course33 {

class AnimationAUI : public courses::AnimationA<33> {};
class AnimationBUI : public courses::AnimationB<33> {};
class TeachingUI : public courses::Teaching<33> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
class PracticeCUI : public courses::ScenePractice<33, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course33
