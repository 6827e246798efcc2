#pragma once
// Course 44: 楼层和房间、行和列.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"
#include "com/module/durudo/courses/course44/PracticeA.hpp"

namespace course44 {

class AnimationAUI : public courses::AnimationA<44> {};
class AnimationBUI : public courses::AnimationB<44> {};
class TeachingUI : public courses::Teaching<44> {};
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course44
