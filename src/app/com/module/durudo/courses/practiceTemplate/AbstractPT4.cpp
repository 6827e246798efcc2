/*
 * Judges by prompt parity on a drawn scene, with an effect clip that belongs to the frame and so
 * gets its script each round.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT4.hpp"

void AbstractPT4::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = oneTo(4);
  setTwoPrompts();
}

void AbstractPT4::AbstractPracticeStart() {
  drawScene();
  addScriptToEffect(sceneClip("effect"));
  askPrompt();
}

void AbstractPT4::AbstractClickEvent(rt::Event& e) {
  if (auto verdict = judgeByParity(clicked(e), _index)) *verdict ? right(sceneClip("effect")) : wrong(sceneClip("effect"));
}
