#pragma once
// Course 22: 认识长方形.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course22 {

class AnimationAUI : public courses::AnimationA<22> {};
class AnimationBUI : public courses::AnimationB<22> {};
class TeachingUI : public courses::Teaching<22> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course22
