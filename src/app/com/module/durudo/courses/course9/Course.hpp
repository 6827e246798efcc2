#pragma once
// Course 9: 白天和黑夜.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course9 {

class AnimationAUI : public courses::AnimationA<9> {};
class AnimationBUI : public courses::AnimationB<9> {};
class TeachingUI : public courses::Teaching<9> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course9
