/*
 * Runs two practices on round shapes, both showing the outcome on the `effect` inside the current
 * frame of `effects`. Practice A picks one of four ready scenes, while B draws a layout and fills
 * two clips to suit it.
 */
#include "com/module/durudo/courses/course7/Course.hpp"

namespace course7 {

// ---- A: the round steps --------------------------------------------------------------------------

PracticeAUI::PracticeAUI() : ChoicePractice(7, 'A', "小动物要过河，点一点圆形的台阶。") {}

void PracticeAUI::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = {1, 2, 3, 4};
  showPrompt();
}

void PracticeAUI::AbstractPracticeStart() {
  auto effects = clip("effects");
  if (!effects || _frames.empty()) return;
  effects->gotoAndStop(pick(_frames));
  // The effect is scripted in each round, after the frame change that brings it up.
  addScriptToEffect(child(effects, "effect"));
}

void PracticeAUI::AbstractClickEvent(rt::Event& e) {
  if (const int choice = choiceOf(e)) judge(choice > 0, child(clip("effects"), "effect"));
}

// ---- B: the round object -------------------------------------------------------------------------

PracticeBUI::PracticeBUI() : ChoicePractice(7, 'B', "点一点圆形的东西。") {}

void PracticeBUI::AbstractPracticeInit() {
  _totalRoundNum = 4;
  showPrompt();
}

void PracticeBUI::AbstractPracticeStart() {
  auto effects = clip("effects");
  auto mc1 = clip("mc1"), mc2 = clip("mc2");
  if (!effects || !mc1 || !mc2) return;
  // The layout decides which clip is round: k = 2 puts `effects` on frame 2, `mc2` on a round
  // object from frames 1 to 3, and `mc1` on frames 4 to 6.
  const int k = drawBetween(1, 2);
  effects->gotoAndStop(k);
  addScriptToEffect(child(effects, "effect"));
  // Frames 1 to 3 show one kind of object, 4 to 6 the other; layout 2 swaps the two clips.
  (k == 1 ? mc1 : mc2)->gotoAndStop(drawBetween(1, 3));
  (k == 1 ? mc2 : mc1)->gotoAndStop(drawBetween(4, 6));
}

void PracticeBUI::AbstractClickEvent(rt::Event& e) {
  // A zero choice skips judging, so a touch that is no answer leaves the round open.
  if (const int choice = choiceOf(e)) judge(choice > 0, child(clip("effects"), "effect"));
}

}  // namespace course7
