/*
 * Assembles course 43 from shared templates, with the number 43 and the practice letters as the
 * only settings. The creator takes the stages as animation A, teaching, the three practices, then
 * animation B.
 */
#pragma once
// Course 43: 认识时钟.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course43 {

class AnimationAUI : public courses::AnimationA<43> {};
class AnimationBUI : public courses::AnimationB<43> {};
class TeachingUI : public courses::Teaching<43> {};
class PracticeAUI : public courses::ScenePractice<43, 'A'> {};
class PracticeBUI : public courses::ScenePractice<43, 'B'> {};
class PracticeCUI : public courses::ScenePractice<43, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course43
