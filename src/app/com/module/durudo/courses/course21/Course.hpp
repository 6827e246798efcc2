/*
 * Builds the course's stages purely from template arguments: the three practices share one prompt
 * practice over AbstractPT5 and differ in their slot letter alone.
 */
#pragma once
// Course 21: 比多少.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ParityPromptPractice.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT5.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course21 {

class AnimationAUI : public courses::AnimationA<21> {};
class AnimationBUI : public courses::AnimationB<21> {};
class TeachingUI : public courses::Teaching<21> {};
class PracticeAUI : public courses::ParityPromptPractice<AbstractPT5, 21, 'A'> {};
class PracticeBUI : public courses::ParityPromptPractice<AbstractPT5, 21, 'B'> {};
class PracticeCUI : public courses::ParityPromptPractice<AbstractPT5, 21, 'C'> {};

// The order of this list matters: animation B stands last, after the three practices, not beside
// animation A.
class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course21
