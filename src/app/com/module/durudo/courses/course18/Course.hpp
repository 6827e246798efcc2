/*
 * Assembles the stages of course 18 for its creator. The animations and the teaching stage are
 * templates bound to the course number, A and C share the parity prompt template over AbstractPT5,
 * and B alone has code of its own, in a separate header.
 */
#pragma once
// Course 18: 粗和细、轻和重.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ParityPromptPractice.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT5.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"
#include "com/module/durudo/courses/course18/PracticeB.hpp"

namespace course18 {

class AnimationAUI : public courses::AnimationA<18> {};
class AnimationBUI : public courses::AnimationB<18> {};
class TeachingUI : public courses::Teaching<18> {};
class PracticeAUI : public courses::ParityPromptPractice<AbstractPT5, 18, 'A'> {};
class PracticeCUI : public courses::ParityPromptPractice<AbstractPT5, 18, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course18
