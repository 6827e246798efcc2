#pragma once
// Course 14: 第几：从左数1到5.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/FindNumberPractice.hpp"
#include "com/module/durudo/courses/common/NumberPromptPractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course14 {

class AnimationAUI : public courses::AnimationA<14> {};
class AnimationBUI : public courses::AnimationB<14> {};
class TeachingUI : public courses::Teaching<14> {};
// Count from the left and press the button in the place asked.
class PracticeAUI : public courses::FindNumberPractice {
 public:
  PracticeAUI();
};
// The animals got on one per stop and sit from the left: the one of stop n, in scene frame n.
class PracticeBUI : public courses::NumberPromptPractice {
 public:
  PracticeBUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};
// Count from the left and pick the animal in the place asked.
class PracticeCUI : public courses::FindNumberPractice {
 public:
  PracticeCUI();
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course14
