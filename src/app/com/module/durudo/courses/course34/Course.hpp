#pragma once
// Course 34: 认识人民币：角.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/FourPromptPractice.hpp"
#include "com/module/durudo/courses/common/PromptScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course34 {

class AnimationAUI : public courses::AnimationA<34> {};
class AnimationBUI : public courses::AnimationB<34> {};
class TeachingUI : public courses::Teaching<34> {};
// Coins that make the amount asked, taken out of the piggy bank into the box.
class PracticeAUI : public courses::FourPromptPractice<AbstractPT16> {
 public:
  PracticeAUI() : FourPromptPractice(34, 'A') {}
  std::vector<std::string> tipTexts() override;
};
// The goods at the price asked, in jiao.
class PracticeBUI : public courses::ScenePromptsPractice<AbstractPT15> {
 public:
  PracticeBUI();
};
// The price of the goods in jiao, keyed in and confirmed.
class PracticeCUI : public PracticeTemplate {
 public:
  static constexpr const char* kPrompt = "小朋友,算一算这些东西一共要几角钱,按数字键输入,再按确定。";

 protected:
  void AbstractAdd() override;
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;

 private:
  void showDigit(const std::string& digit);
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course34
