#pragma once
// Course 12: 前和后.
#include <memory>
#include <string>
#include <vector>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ChoicePractice.hpp"
#include "com/module/durudo/courses/common/ParityPromptPractice.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT4.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course12 {

class AnimationAUI : public courses::AnimationA<12> {};
class AnimationBUI : public courses::AnimationB<12> {};
class TeachingUI : public courses::Teaching<12> {};

class PracticeAUI : public courses::ParityPromptPractice<AbstractPT4, 12, 'A'> {};
class PracticeBUI : public courses::ParityPromptPractice<AbstractPT4, 12, 'B'> {};

// Six holes, three in front of the mascot and three behind it; one mole comes up in each row.
// Tap the mole in front or the one behind, as asked: which hole of the row does not matter.
class PracticeCUI : public courses::ChoicePractice {
 public:
  PracticeCUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;

 private:
  std::shared_ptr<rt::MovieClip> hole(int h) const;
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course12
