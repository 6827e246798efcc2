/*
 * Draws scene and prompt as a pair, so four rounds show each pair once, and judges by button name.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT15.hpp"

void AbstractPT15::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = oneTo(4);
  setPrompts(tipTexts(), {"1Sound", "2Sound", "3Sound", "4Sound"});
  addScriptToEffect(artClip("effect"));
}

void AbstractPT15::AbstractPracticeStart() {
  drawSceneWithPrompt();
  // No new draw: `_index` already belongs to the scene.
  askPrompt(false);
}

void AbstractPT15::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  if (!d) return;
  if (d->name() == "rightBtn") right(artClip("effect"));
  else if (d->name() == "wrongBtn") wrong(artClip("effect"));
}
