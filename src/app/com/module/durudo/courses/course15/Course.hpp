#pragma once
// Course 15: 第几：到10的位置、楼层和排.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/FindNumberPractice.hpp"
#include "com/module/durudo/courses/common/NumberPromptPractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course15 {

class AnimationAUI : public courses::AnimationA<15> {};
class AnimationBUI : public courses::AnimationB<15> {};
class TeachingUI : public courses::Teaching<15> {};
// Nest n counted from the left, and the one answer card of three that shows its animal.
class PracticeAUI : public courses::NumberPromptPractice {
 public:
  PracticeAUI();
  // The animal (frame) that the nest asked shows.
  unsigned destFrame() const { return _destFrame; }

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;

 private:
  unsigned _destFrame = 0;
};
// Press the floor the piglet asks for in the lift.
class PracticeBUI : public courses::FindNumberPractice {
 public:
  PracticeBUI();
};
// Row n of the garden (6 to 10): the flowers to plant that match it; the outcome plays on row n.
class PracticeCUI : public courses::NumberPromptPractice {
 public:
  PracticeCUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course15
