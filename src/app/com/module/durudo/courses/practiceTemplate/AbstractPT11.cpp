/*
 * Draws each scene together with its own prompt, so five rounds use up both lists in step, and
 * judges a click by button name.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT11.hpp"

void AbstractPT11::AbstractPracticeInit() {
  _totalRoundNum = 5;
  _frames = oneTo(5);
  setPrompts(tipTexts(), {"$tipSound1", "$tipSound2", "$tipSound3", "$tipSound4", "$tipSound5"});
  addScriptToEffect(artClip("effect"));
}

void AbstractPT11::AbstractPracticeStart() {
  drawSceneWithPrompt();
  // False keeps the `_index` that came with the scene; a fresh draw would break the pairing.
  askPrompt(false);
}

void AbstractPT11::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  if (!isButton(d)) return;
  d->name() == "rightBtn" ? right(artClip("effect")) : wrong(artClip("effect"));
}
