/*
 * Builds course 19 wholly from shared templates bound to the course number and a practice letter.
 * The classes add no members, so a change to one practice alone needs an override in its class
 * here.
 */
#pragma once
// Course 19: 按粗细和轻重排序.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course19 {

class AnimationAUI : public courses::AnimationA<19> {};
class AnimationBUI : public courses::AnimationB<19> {};
class TeachingUI : public courses::Teaching<19> {};
class PracticeAUI : public courses::ScenePractice<19, 'A'> {};
class PracticeBUI : public courses::ScenePractice<19, 'B'> {};
class PracticeCUI : public courses::ScenePractice<19, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course19
