/*
 * Works under a fixed prompt with a second clip inside the scene: each round hides it and a right
 * answer shows it.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT19.hpp"

void AbstractPT19::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = oneTo(4);
  addScriptToEffect(artClip("effect"));
  showFixedPrompt(tipText(), "$tipSound");
}

void AbstractPT19::AbstractPracticeStart() {
  drawScene();
  // Puts the reveal back on frame 1, since it may still show frame 2 from an earlier right answer.
  if (auto reveal = sceneClip("mc")) reveal->gotoAndStop(1);
}

void AbstractPT19::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  if (!d) return;
  if (d->name() == "rightBtn") {
    right(artClip("effect"));
    if (auto reveal = sceneClip("mc")) reveal->gotoAndStop(2);
  } else if (d->name() == "wrongBtn") {
    wrong(artClip("effect"));
  }
}
