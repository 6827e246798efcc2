#pragma once
// Course 45: 路线.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course45 {

class AnimationAUI : public courses::AnimationA<45> {};
class AnimationBUI : public courses::AnimationB<45> {};
class TeachingUI : public courses::Teaching<45> {};
class PracticeAUI : public courses::ScenePractice<45, 'A'> {};
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course45
