/*
 * Runs a practice that shows one of four scenes and judges the row touched. Choices are signed:
 * positive is right, negative is wrong, zero is no answer.
 */
#include "com/module/durudo/courses/course4/Course.hpp"

namespace course4 {

PracticeCUI::PracticeCUI() : ChoicePractice(4, 'C', "哪一排小动物是从高到矮排队的？点一点这一排。") {}

void PracticeCUI::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = {1, 2, 3, 4};
  people_ = clip("people");
  if (people_) people_->gotoAndStop(1);
  showPrompt();
}

void PracticeCUI::AbstractPracticeStart() {
  auto mc = clip("mc");
  if (!mc || _frames.empty()) return;
  mc->gotoAndStop(pick(_frames));
  // The effects are children of `mc`, so they are fetched after its frame is chosen.
  addScriptToEffect(child(mc, "effect1"));
  addScriptToEffect(child(mc, "effect2"));
}

void PracticeCUI::AbstractClickEvent(rt::Event& e) {
  const int choice = choiceOf(e);
  // Leaving here keeps a touch that is no answer from moving `people` or being judged.
  if (choice == 0) return;
  if (people_) people_->gotoAndPlay(choice > 0 ? "right" : "wrong");
  judge(choice > 0, holderOf(e));
}

}  // namespace course4
