/*
 * Shows one fixed prompt for the whole play, draws an unused scene each round and plays the
 * outcome on an effect clip outside the scene, so its script is added once.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT1.hpp"

void AbstractPT1::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = oneTo(4);
  addScriptToEffect(artClip("effect"));
  showFixedPrompt(tipText(), "$tipSound");
}

void AbstractPT1::AbstractPracticeStart() { drawScene(); }

void AbstractPT1::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  if (!d) return;
  if (d->name() == "rightBtn") right(artClip("effect"));
  else if (d->name() == "wrongBtn") wrong(artClip("effect"));
}
