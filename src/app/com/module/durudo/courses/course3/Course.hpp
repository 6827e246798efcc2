/*
 * Sets up three comparing practices as instances of one template over AbstractPT2, with course
 * number and slot letter as their sole differences.
 */
#pragma once
// Course 3: 比大小、比长短、比高矮.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ParityPromptPractice.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT2.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course3 {

class AnimationAUI : public courses::AnimationA<3> {};
class AnimationBUI : public courses::AnimationB<3> {};
class TeachingUI : public courses::Teaching<3> {};
class PracticeAUI : public courses::ParityPromptPractice<AbstractPT2, 3, 'A'> {};
class PracticeBUI : public courses::ParityPromptPractice<AbstractPT2, 3, 'B'> {};
class PracticeCUI : public courses::ParityPromptPractice<AbstractPT2, 3, 'C'> {};

// Both animations frame the course: A opens the list, B closes it, with teaching and the practices
// between.
class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course3
