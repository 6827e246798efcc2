/*
 * Builds the stages of course 40 purely by giving shared templates the number 40 and, for
 * practices, a slot letter. Teaching sits second in the creator's list and animation B last,
 * although both animations are declared first.
 */
#pragma once
// Course 40: 认识球体.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course40 {

class AnimationAUI : public courses::AnimationA<40> {};
class AnimationBUI : public courses::AnimationB<40> {};
class TeachingUI : public courses::Teaching<40> {};
class PracticeAUI : public courses::ScenePractice<40, 'A'> {};
class PracticeBUI : public courses::ScenePractice<40, 'B'> {};
class PracticeCUI : public courses::ScenePractice<40, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course40
