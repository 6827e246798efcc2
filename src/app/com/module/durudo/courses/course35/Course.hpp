/*
 * Declares three money practices that share one four-prompt base over AbstractPT15. Each passes
 * its slot letter to the base and overrides tipTexts with its own sentences, so the practices
 * differ in wording and slot, not in control flow.
 */
#pragma once
// Course 35: 认识人民币：元.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/FourPromptPractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course35 {

class AnimationAUI : public courses::AnimationA<35> {};
class AnimationBUI : public courses::AnimationB<35> {};
class TeachingUI : public courses::Teaching<35> {};
// The money that makes the amount asked.
class PracticeAUI : public courses::FourPromptPractice<AbstractPT15> {
 public:
  // The course number is repeated in each constructor and has to agree with the one in the stage
  // templates above.
  PracticeAUI() : FourPromptPractice(35, 'A') {}
  std::vector<std::string> tipTexts() override;
};
// The model with the price asked.
class PracticeBUI : public courses::FourPromptPractice<AbstractPT15> {
 public:
  PracticeBUI() : FourPromptPractice(35, 'B') {}
  std::vector<std::string> tipTexts() override;
};
// The banknote asked for.
class PracticeCUI : public courses::FourPromptPractice<AbstractPT15> {
 public:
  PracticeCUI() : FourPromptPractice(35, 'C') {}
  std::vector<std::string> tipTexts() override;
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course35
