#pragma once
// Course 33: 认识人民币：分.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/FourPromptPractice.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/common/PromptScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course33 {

class AnimationAUI : public courses::AnimationA<33> {};
class AnimationBUI : public courses::AnimationB<33> {};
class TeachingUI : public courses::Teaching<33> {};
// Coins that make the amount asked, dragged into the piggy bank.
class PracticeAUI : public courses::FourPromptPractice<AbstractPT16> {
 public:
  PracticeAUI() : FourPromptPractice(33, 'A') {}
  std::vector<std::string> tipTexts() override;
};
// The article at the price asked, in fen.
class PracticeBUI : public courses::ScenePromptsPractice<AbstractPT15> {
 public:
  PracticeBUI();
};
class PracticeCUI : public courses::ScenePractice<33, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course33
