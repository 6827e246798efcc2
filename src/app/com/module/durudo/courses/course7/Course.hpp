#pragma once
// Course 7: 认识圆形.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course7 {

class AnimationAUI : public courses::AnimationA<7> {};
class AnimationBUI : public courses::AnimationB<7> {};
class TeachingUI : public courses::Teaching<7> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course7
