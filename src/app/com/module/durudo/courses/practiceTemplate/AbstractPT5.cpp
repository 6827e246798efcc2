/*
 * Judges by prompt parity on a scene drawn first, because askPrompt() then overwrites the `_index`
 * that drawScene() set.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT5.hpp"

void AbstractPT5::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = oneTo(4);
  setTwoPrompts();
  addScriptToEffect(artClip("effect"));
}

void AbstractPT5::AbstractPracticeStart() {
  drawScene();
  askPrompt();
}

void AbstractPT5::AbstractClickEvent(rt::Event& e) {
  if (auto verdict = judgeByParity(clicked(e), _index)) *verdict ? right(artClip("effect")) : wrong(artClip("effect"));
}
