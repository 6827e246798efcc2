#pragma once
// Course 5: 1和许多.
#include <memory>
#include <string>
#include <vector>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ChoicePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course5 {

class AnimationAUI : public courses::AnimationA<5> {};
class AnimationBUI : public courses::AnimationB<5> {};
class TeachingUI : public courses::Teaching<5> {};

// Two prompts, each asked twice: the side of the match with one animal; the side with many.
// Frames 1 and 3 of `mc` go with the first, 2 and 4 with the second. `f1` and `f2` react to
// the answer and come back to rest on hooks of the practice's own.
class PracticeAUI : public courses::ChoicePractice {
 public:
  PracticeAUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

// An aircraft drops two foods beside the little ant, one of many pieces and one of one piece;
// once they have landed the prompt asks for many or for one. During the drop there is no
// prompt, no exit button and no food to tap.
class PracticeBUI : public courses::ChoicePractice {
 public:
  PracticeBUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;

 private:
  void land();
  std::shared_ptr<rt::MovieClip> obj(int k) const;

  std::shared_ptr<rt::MovieClip> aircraft_;
  std::shared_ptr<rt::DisplayObject> tip_;
  std::shared_ptr<rt::TextField> tipField_;
  std::shared_ptr<rt::DisplayObject> exit_;
};

// The child holding many books or the one holding one book; the scene follows the prompt
// (frames 1 and 3 of `mc` with many, 2 and 4 with one).
class PracticeCUI : public courses::ChoicePractice {
 public:
  PracticeCUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course5
