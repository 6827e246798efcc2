#pragma once
// Course 6: 认识三角形.
#include <memory>
#include <string>
#include <vector>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ChoicePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course6 {

class AnimationAUI : public courses::AnimationA<6> {};
class AnimationBUI : public courses::AnimationB<6> {};
class TeachingUI : public courses::Teaching<6> {};

// The blackboard draws itself, then shows things to choose from: tap the one shaped like a
// triangle. Nothing can be chosen before the board has stopped.
class PracticeAUI : public courses::ChoicePractice {
 public:
  PracticeAUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;

 private:
  void reveal();

  std::shared_ptr<rt::MovieClip> effect_;
  std::vector<int> choices_;
};

// Tap the leaf shaped like a triangle; a right answer plays the scene's own little animation.
class PracticeBUI : public courses::ChoicePractice {
 public:
  PracticeBUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

// Three cakes, one of them a triangle: tap it. The display `sw` then shows the cake chosen.
class PracticeCUI : public courses::ChoicePractice {
 public:
  PracticeCUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;

 private:
  std::string label_;
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course6
