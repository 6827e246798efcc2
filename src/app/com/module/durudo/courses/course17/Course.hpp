#pragma once
// Course 17: 单数和双数.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"
#include "com/module/durudo/courses/common/PromptedPractice.hpp"

namespace course17 {

class AnimationAUI : public courses::AnimationA<17> {};
class AnimationBUI : public courses::AnimationB<17> {};
class TeachingUI : public courses::Teaching<17> {};

// Five rounds of two groups of animals: the prompt asks for the odd count (three times a play)
// or the even count (twice), drawn apart from the scene; `dan_btn` answers the odd count and
// `shuang_btn` the even one. Each scene has its own effect clip.
class PracticeAUI : public courses::PromptedPractice {
 public:
  PracticeAUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

// Two peach trees a round; scene f always comes with prompt f - 1, so frames 1, 3 and 5 ask for
// the tree with an odd number of peaches and 2 and 4 for the even one. Judged by the frame shown.
class PracticeBUI : public courses::PromptedPractice {
 public:
  PracticeBUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

// As practice A with one effect clip on top; a right answer also plays the scene's clip `mc`,
// which pairs the animals off, from frame 2.
class PracticeCUI : public courses::PromptedPractice {
 public:
  PracticeCUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course17
