/*
 * Defines a whole course without any method bodies: the practices are one template over
 * AbstractPT5, instantiated for slots A, B and C.
 */
#pragma once
// Course 28: 远和近.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ParityPromptPractice.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT5.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course28 {

class AnimationAUI : public courses::AnimationA<28> {};
class AnimationBUI : public courses::AnimationB<28> {};
class TeachingUI : public courses::Teaching<28> {};
class PracticeAUI : public courses::ParityPromptPractice<AbstractPT5, 28, 'A'> {};
class PracticeBUI : public courses::ParityPromptPractice<AbstractPT5, 28, 'B'> {};
class PracticeCUI : public courses::ParityPromptPractice<AbstractPT5, 28, 'C'> {};

// Stages are passed by type, so a new practice has to be declared above and also placed here,
// ahead of animation B.
class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course28
