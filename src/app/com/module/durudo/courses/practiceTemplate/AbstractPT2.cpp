/*
 * Asks one of two prompts per round and plays the outcome on the clicked button's own side.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT2.hpp"

void AbstractPT2::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = oneTo(4);
  setTwoPrompts();
}

void AbstractPT2::AbstractPracticeStart() {
  drawScene();
  // The effects sit inside the scene frame, so they get their script after each draw, not once in
  // init.
  addScriptToEffect(sceneClip("effect1"));
  addScriptToEffect(sceneClip("effect2"));
  askPrompt();
}

void AbstractPT2::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  if (auto verdict = judgeByParity(d, _index)) *verdict ? right(parentClip(d)) : wrong(parentClip(d));
}
