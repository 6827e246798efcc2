/*
 * Runs four rounds on picked scene frames, judging a touch by the sign of its choice.
 */
#include "com/module/durudo/courses/course22/Course.hpp"

namespace course22 {

PracticeBUI::PracticeBUI() : ChoicePractice(22, 'B', "哪只小兔的嘴巴是长方形的？点一点它。") {}

void PracticeBUI::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = {1, 2, 3, 4};
  showPrompt();
}

void PracticeBUI::AbstractPracticeStart() {
  auto mc = clip("mc");
  if (!mc || _frames.empty()) return;
  mc->gotoAndStop(pick(_frames));
  // Wired at each start, after the frame is set, since these clips are children of the scene clip.
  for (const char* name : {"effect1", "effect2", "effect3"}) addScriptToEffect(child(mc, name));
}

// The outcome plays on the rabbit touched, right or wrong.
void PracticeBUI::AbstractClickEvent(rt::Event& e) {
  // A choice of 0 fails the condition and is not judged.
  if (const int choice = choiceOf(e)) judge(choice > 0, holderOf(e));
}

}  // namespace course22
