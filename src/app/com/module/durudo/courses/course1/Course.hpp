#pragma once
// Course 1, counting from 1 to 5: the shells of the beach.
#include <memory>
#include <vector>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/SpokenNumberPractice.hpp"

namespace course1 {

class AnimationAUI : public courses::AnimationA<1> {};
class AnimationBUI : public courses::AnimationB<1> {};
class TeachingUI : public courses::Teaching<1> {};

// Count the shells of the scene shown and tap their number. Scene k is the effect clip "effect<k>"
// with k shells; each of the five is shown in exactly one round, alone on the screen.
class PracticeAUI : public courses::CountingPractice {
 public:
  PracticeAUI();

 protected:
  void AbstractAdd() override;
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;

 private:
  std::vector<std::shared_ptr<rt::MovieClip>> scenes_;  // all five, as the art had them
  std::vector<std::shared_ptr<rt::MovieClip>> left_;
  std::shared_ptr<rt::MovieClip> shown_;
};

// A number from 1 to 5 is spoken; tap the shell that shows it.
class PracticeBUI : public courses::SpokenNumberPractice {
 public:
  PracticeBUI();
};

// Tap a picture card and the number card that gives its count. The pictures stand in a new order
// each play; the number cards are dealt anew each round. Cards "tp<k>" (button "t<k>", highlight
// `kuang`, tick `gouzi`) and "sz<k>" (button "s<k>", highlight `kuang`): a pair is right when both
// show the same frame.
class PracticeCUI : public courses::CountingPractice {
 public:
  PracticeCUI();

 protected:
  void AbstractAdd() override;
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;

 private:
  void select(std::shared_ptr<rt::MovieClip>& slot, const std::shared_ptr<rt::MovieClip>& card);
  void judge();

  std::shared_ptr<rt::MovieClip> number_;
  std::shared_ptr<rt::MovieClip> picture_;
};

}  // namespace course1

#include "com/module/durudo/courses/StageCreator.hpp"

namespace course1 {
class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};
}  // namespace course1
