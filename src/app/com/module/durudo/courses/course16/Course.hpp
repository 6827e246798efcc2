#pragma once
// Course 16: 相邻数.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/NumberPromptPractice.hpp"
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
using PracticeBUI = courses::NotBuilt;
using PracticeCUI = courses::NotBuilt;

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course16
