#pragma once
// Course 41: 四季.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course41 {

class AnimationAUI : public courses::AnimationA<41> {};
class AnimationBUI : public courses::AnimationB<41> {};
class TeachingUI : public courses::Teaching<41> {};
using PracticeAUI = courses::NotBuilt;
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course41
