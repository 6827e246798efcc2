/*
 * Assembles the course from shared stage templates. Practice A needs a constructor of its own to
 * pass its one prompt, while B and C are a scene practice told apart by slot letter.
 */
#pragma once
// Course 24: 认识梯形.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/common/PromptScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course24 {

class AnimationAUI : public courses::AnimationA<24> {};
class AnimationBUI : public courses::AnimationB<24> {};
class TeachingUI : public courses::Teaching<24> {};
// Of three secret passages, the trapezoid one.
class PracticeAUI : public courses::OnePromptPractice<AbstractPT9> {
 public:
  PracticeAUI();
};
class PracticeBUI : public courses::ScenePractice<24, 'B'> {};
class PracticeCUI : public courses::ScenePractice<24, 'C'> {};

// Animation B is listed after the practices, so inserting a stage before it shifts its place.
class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course24
