#include "com/module/durudo/courses/course15/Course.hpp"

namespace course15 {

PracticeCUI::PracticeCUI()
    : NumberPromptPractice(15, 'C', {6, 7, 8, 9, 10}, {"从上往下数，第", "排种的是什么花？点一点右边一样的花。"}) {}

void PracticeCUI::AbstractPracticeInit() {
  _totalRoundNum = 5;
  _nums = {6, 7, 8, 9, 10};
  setPieces();
  for (int row = 6; row <= 10; ++row) addScriptToEffect(artClip("effect" + std::to_string(row)));
}

void PracticeCUI::AbstractPracticeStart() {
  if (_nums.empty()) return;
  ask(takeAt(_nums, drawPosition(_nums.size())));
}

// Right or wrong, the outcome shows on the row asked, not on the flowers touched.
void PracticeCUI::AbstractClickEvent(rt::Event& e) {
  if (auto verdict = judgeNumberButton(clicked(e), static_cast<int>(_destNum))) {
    auto effect = artClip("effect" + std::to_string(_destNum));
    *verdict ? right(effect) : wrong(effect);
  }
}

}  // namespace course15
