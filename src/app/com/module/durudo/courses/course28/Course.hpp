#pragma once
// Course 28: 远和近.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course28 {

class AnimationAUI : public courses::AnimationA<28> {};
class AnimationBUI : public courses::AnimationB<28> {};
class TeachingUI : public courses::Teaching<28> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course28
