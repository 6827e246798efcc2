#pragma once
// Course 4: 按大小、长短、高矮排队.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course4 {

class AnimationAUI : public courses::AnimationA<4> {};
class AnimationBUI : public courses::AnimationB<4> {};
class TeachingUI : public courses::Teaching<4> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course4
