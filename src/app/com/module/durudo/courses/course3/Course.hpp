#pragma once
// Course 3: 比大小、比长短、比高矮.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course3 {

class AnimationAUI : public courses::AnimationA<3> {};
class AnimationBUI : public courses::AnimationB<3> {};
class TeachingUI : public courses::Teaching<3> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course3
