/*
 * Lets the clicked button's name pick the outcome picture: the name doubles as the frame label in
 * `effects`.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT9.hpp"

void AbstractPT9::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = oneTo(4);
  showFixedPrompt(tipText(), "$tipSound");
}

void AbstractPT9::AbstractPracticeStart() {
  drawScene();
  if (auto effects = sceneClip("effects")) effects->gotoAndStop(1);
}

void AbstractPT9::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  if (!d) return;
  const std::string& name = d->name();
  // Other names stop here, before they could reach gotoAndStop() as a label.
  if (name != "rightBtn" && name != "wrongBtn1" && name != "wrongBtn2") return;
  auto effects = sceneClip("effects");
  if (!effects) return;
  effects->gotoAndStop(name);
  // Fetched after the jump, since each labelled frame holds its own effect clip.
  auto effect = effects->getChild<rt::MovieClip>("effect");
  addScriptToEffect(effect);
  name == "rightBtn" ? right(effect) : wrong(effect);
}
