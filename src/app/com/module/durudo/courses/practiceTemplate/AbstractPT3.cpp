/*
 * Shows two random pictures from opposite halves each round, asks a prompt and judges btn1 or btn2
 * by its parity.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT3.hpp"

#include "com/utility/Util.hpp"

void AbstractPT3::AbstractPracticeInit() {
  _totalRoundNum = 4;
  setTwoPrompts();
  addScriptToEffect(artClip("effect"));
}

void AbstractPT3::AbstractPracticeStart() {
  // The two pictures always come from different halves: frames 1-2 and frames 3-4.
  const int a = static_cast<int>(Util::getRandom(4, 1));
  // If `a` is 2, `b` is 3 or 4; if `a` is 3, `b` is 1 or 2. Nothing is used up, so a pair can come
  // again.
  const int b = a <= 2 ? static_cast<int>(Util::getRandom(4, 3)) : static_cast<int>(Util::getRandom(2, 1));
  if (auto mc1 = artClip("mc1")) mc1->gotoAndStop(a);
  if (auto mc2 = artClip("mc2")) mc2->gotoAndStop(b);
  askPrompt();
}

void AbstractPT3::AbstractClickEvent(rt::Event& e) {
  if (auto verdict = judgeByParity(clicked(e), _index)) *verdict ? right(artClip("effect")) : wrong(artClip("effect"));
}
