/*
 * Runs four rounds: init fills the list with frames 1-4, each start draws one and resets the inner
 * clip, and a click is judged by the sign of its choice.
 */
#include "com/module/durudo/courses/course8/Course.hpp"

namespace course8 {

PracticeBUI::PracticeBUI() : ChoicePractice(8, 'B', "小青蛙要过河，点一点正方形的踏板。", true) {}

void PracticeBUI::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = {1, 2, 3, 4};
  showPrompt();
}

void PracticeBUI::AbstractPracticeStart() {
  auto mc = clip("mc");
  if (!mc || _frames.empty()) return;
  mc->gotoAndStop(pick(_frames));
  addScriptToEffect(child(mc, "effect"));
  if (auto inner = child(mc, "mc")) inner->gotoAndStop(1);
}

void PracticeBUI::AbstractClickEvent(rt::Event& e) {
  const int choice = choiceOf(e);
  // Zero is neither right nor wrong, so the tap is dropped; a positive choice is right and a
  // negative one wrong.
  if (choice == 0) return;
  auto mc = clip("mc");
  if (choice > 0)
    if (auto inner = child(mc, "mc")) inner->gotoAndPlay(2);
  judge(choice > 0, child(mc, "effect"));
}

}  // namespace course8
