#pragma once
// Course 7: 认识圆形.
#include <memory>
#include <string>
#include <vector>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ChoicePractice.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course7 {

class AnimationAUI : public courses::AnimationA<7> {};
class AnimationBUI : public courses::AnimationB<7> {};
class TeachingUI : public courses::Teaching<7> {};

// Tap the round steps, in one of four scenes of `effects`.
class PracticeAUI : public courses::ChoicePractice {
 public:
  PracticeAUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

// Two objects, one round: tap it. Frame 1 of `effects` serves a round object on `mc1`, frame 2
// one on `mc2`.
class PracticeBUI : public courses::ChoicePractice {
 public:
  PracticeBUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

class PracticeCUI : public courses::ScenePractice<7, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course7
