/*
 * Declares the stages of course 10 purely by template arguments: the course number and slot letter
 * pick the art and recordings, AbstractPT3 supplies the play, and Creator lists the stages.
 */
#pragma once
// Course 10: 早上和晚上.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ParityPromptPractice.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT3.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course10 {

class AnimationAUI : public courses::AnimationA<10> {};
class AnimationBUI : public courses::AnimationB<10> {};
class TeachingUI : public courses::Teaching<10> {};
// Slot 'A' loads tip1_1.mp3 and tip1_2.mp3, slot 'C' tip3_1.mp3 and tip3_2.mp3.
class PracticeAUI : public courses::ParityPromptPractice<AbstractPT3, 10, 'A'> {};
class PracticeBUI : public courses::ParityPromptPractice<AbstractPT3, 10, 'B'> {};
class PracticeCUI : public courses::ParityPromptPractice<AbstractPT3, 10, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course10
