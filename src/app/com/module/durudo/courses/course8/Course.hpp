#pragma once
// Course 8: 认识正方形.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course8 {

class AnimationAUI : public courses::AnimationA<8> {};
class AnimationBUI : public courses::AnimationB<8> {};
class TeachingUI : public courses::Teaching<8> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course8
