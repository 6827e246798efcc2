/*
 * Sets up course 39 from shared templates alone, so the behaviour of its stages lies in those
 * templates. The creator receives animation A, teaching, practices A to C and animation B, in that
 * order.
 */
#pragma once
// Course 39: 认识长方体.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course39 {

class AnimationAUI : public courses::AnimationA<39> {};
class AnimationBUI : public courses::AnimationB<39> {};
class TeachingUI : public courses::Teaching<39> {};
class PracticeAUI : public courses::ScenePractice<39, 'A'> {};
class PracticeBUI : public courses::ScenePractice<39, 'B'> {};
class PracticeCUI : public courses::ScenePractice<39, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course39
