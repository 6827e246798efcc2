#include "com/module/durudo/courses/course14/Course.hpp"

namespace course14 {

PracticeBUI::PracticeBUI()
    : NumberPromptPractice(14, 'B', {1, 2, 3, 4, 5}, {"从左数，第", "站上车的小动物是谁？点一点它。"}) {}

void PracticeBUI::AbstractPracticeInit() {
  _totalRoundNum = 5;
  _frames = oneTo(5);
  setPieces();
}

// The number asked is the scene frame: frame n is drawn so that stop n's animal answers.
void PracticeBUI::AbstractPracticeStart() {
  const int n = drawScene();
  if (n == 0) return;
  addScriptToEffect(sceneClip("effect"));
  ask(static_cast<unsigned>(n));
}

void PracticeBUI::AbstractClickEvent(rt::Event& e) {
  if (auto verdict = judgeNumberButton(clicked(e), static_cast<int>(_destNum)))
    *verdict ? right(sceneClip("effect")) : wrong(sceneClip("effect"));
}

}  // namespace course14
