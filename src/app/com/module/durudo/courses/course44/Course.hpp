/*
 * Combines a practice with code of its own, slot A from the included header, with shared templates
 * for the other stages. Practices B and C differ only in their slot letter.
 */
#pragma once
// Course 44: 楼层和房间、行和列.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/IndexPromptPractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"
#include "com/module/durudo/courses/course44/PracticeA.hpp"

namespace course44 {

class AnimationAUI : public courses::AnimationA<44> {};
class AnimationBUI : public courses::AnimationB<44> {};
class TeachingUI : public courses::Teaching<44> {};
class PracticeBUI : public courses::IndexPromptPractice<AbstractPT17, 44, 'B'> {};
class PracticeCUI : public courses::IndexPromptPractice<AbstractPT17, 44, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course44
