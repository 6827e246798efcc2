#pragma once
// Course 2, counting from 6 to 10: little fish, stepping stones and farm animals.
#include <memory>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/SpokenNumberPractice.hpp"

namespace course2 {

class AnimationAUI : public courses::AnimationA<2> {};
class AnimationBUI : public courses::AnimationB<2> {};
class TeachingUI : public courses::Teaching<2> {};

// Count the fish and tap their number: the scene clip `fish` shows one of its five frames a round,
// each once; button "s<k>" answers frame k.
class PracticeAUI : public courses::CountingPractice {
 public:
  PracticeAUI();

 protected:
  void AbstractAdd() override;
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

// A number from 6 to 10 is spoken; tap the stone that shows it, and the frog hops onto it.
class PracticeBUI : public courses::SpokenNumberPractice {
 public:
  PracticeBUI();
};

// Tap the animals and the number card that gives their count. Picture buttons "t<n>" stand on the
// screen with their highlight "k<n>" and tick "g<n>"; number cards "sz<n>" show frame f = f + 5
// and are dealt anew each round.
class PracticeCUI : public courses::CountingPractice {
 public:
  PracticeCUI();

 protected:
  void AbstractAdd() override;
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;

 private:
  void judge();

  std::shared_ptr<rt::MovieClip> number_;
  unsigned picture_ = 0;  // n of the picture selected, 0 for none
};

}  // namespace course2

#include "com/module/durudo/courses/StageCreator.hpp"

namespace course2 {
class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};
}  // namespace course2
