#pragma once
// Course 16: 相邻数.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/NumberPromptPractice.hpp"
#include "com/module/durudo/courses/common/PromptScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course16 {

class AnimationAUI : public courses::AnimationA<16> {};
class AnimationBUI : public courses::AnimationB<16> {};
class TeachingUI : public courses::Teaching<16> {};
// The neighbours of n; each number comes with its own scene frame.
class PracticeAUI : public courses::NumberPromptPractice {
 public:
  PracticeAUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};
// Of two fish, the one whose number fills the gap between its neighbours.
class PracticeBUI : public courses::OnePromptPractice<AbstractPT7> {
 public:
  PracticeBUI();
};
// Of two lions, the one whose number fills the gap between its neighbours.
class PracticeCUI : public courses::OnePromptPractice<AbstractPT7> {
 public:
  PracticeCUI();
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course16
