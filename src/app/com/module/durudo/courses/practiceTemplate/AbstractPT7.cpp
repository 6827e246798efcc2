/*
 * Keeps one fixed prompt over five scenes and plays the outcome on the clip that holds the clicked
 * button.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT7.hpp"

void AbstractPT7::AbstractPracticeInit() {
  _totalRoundNum = 5;
  _frames = oneTo(5);
  showFixedPrompt(tipText(), "$tipSound");
}

void AbstractPT7::AbstractPracticeStart() {
  drawScene();
  // These clips belong to the scene, so their scripts are added after it is drawn.
  addScriptToEffect(sceneClip("effect1"));
  addScriptToEffect(sceneClip("effect2"));
}

void AbstractPT7::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  if (!d) return;
  if (d->name() == "rightBtn") right(parentClip(d));
  else if (d->name() == "wrongBtn") wrong(parentClip(d));
}
