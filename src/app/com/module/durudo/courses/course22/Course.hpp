#pragma once
// Course 22: 认识长方形.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ChoicePractice.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/common/PromptScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course22 {

class AnimationAUI : public courses::AnimationA<22> {};
class AnimationBUI : public courses::AnimationB<22> {};
class TeachingUI : public courses::Teaching<22> {};
// Of three doors, the rectangular one.
class PracticeAUI : public courses::OnePromptPractice<AbstractPT9> {
 public:
  PracticeAUI();
};
// Three rabbits a scene, each its own effect clip; the one whose mouth is a rectangle answers.
class PracticeBUI : public courses::ChoicePractice {
 public:
  PracticeBUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};
class PracticeCUI : public courses::ScenePractice<22, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course22
