#pragma once
// Course 27: 东南西北.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"
#include "com/module/durudo/courses/common/PromptedPractice.hpp"

namespace course27 {

class AnimationAUI : public courses::AnimationA<27> {};
class AnimationBUI : public courses::AnimationB<27> {};
class TeachingUI : public courses::Teaching<27> {};

// Where the gem lies: so many cells south, north, east or west of the mascot. Prompt k shows the
// grid of scene frame k + 1; the gem's cell `rightBtn` is right (its clip `bh` then shows the
// gem), any other cell, or any other button of the screen, wrong. Pictures take no answer.
class PracticeAUI : public courses::PromptedPractice {
 public:
  PracticeAUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

// The animal north, south, west or east of the piglet; scene f comes with prompt f - 1 and has
// its own effect clip.
class PracticeBUI : public courses::PromptedPractice {
 public:
  PracticeBUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

// The house north, south, west or east of the school, on one screen.
class PracticeCUI : public courses::PromptedPractice {
 public:
  PracticeCUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

// The prompt index that a direction button answers: bei_btn 0, nan_btn 1, xi_btn 2, dong_btn 3;
// -1 for any other name.
int directionOf(const std::string& name);

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course27
