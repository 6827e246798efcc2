/*
 * Binds course number 38 to the shared stage templates, with a letter telling the practices apart.
 * The creator's list puts teaching after animation A and ends with animation B, which is not the
 * order of declaration.
 */
#pragma once
// Course 38: 认识正方体.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course38 {

class AnimationAUI : public courses::AnimationA<38> {};
class AnimationBUI : public courses::AnimationB<38> {};
class TeachingUI : public courses::Teaching<38> {};
class PracticeAUI : public courses::ScenePractice<38, 'A'> {};
class PracticeBUI : public courses::ScenePractice<38, 'B'> {};
class PracticeCUI : public courses::ScenePractice<38, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course38
