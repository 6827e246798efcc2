#pragma once
// Course 26: 认识日历.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course26 {

class AnimationAUI : public courses::AnimationA<26> {};
class AnimationBUI : public courses::AnimationB<26> {};
class TeachingUI : public courses::Teaching<26> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course26
