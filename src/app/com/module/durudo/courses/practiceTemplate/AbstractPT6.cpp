/*
 * Takes an unused number from the course's list each round, shows and speaks it, and compares the
 * clicked button's number with it.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT6.hpp"

void AbstractPT6::AbstractPracticeInit() {
  _totalRoundNum = 5;
  setTip("");
  addScriptToEffect(artClip("effect"));
}

void AbstractPT6::AbstractPracticeStart() {
  if (_nums.empty()) return;
  number_ = takeAt(_nums, drawPosition(_nums.size()));
  // Makes both reads below valid even if the course gave fewer than two texts.
  _tipTexts.resize(2);
  setTip(_tipTexts[0] + std::to_string(number_) + _tipTexts[1]);
  speakNumberPrompt(number_);
}

void AbstractPT6::AbstractClickEvent(rt::Event& e) {
  if (auto verdict = judgeNumberButton(clicked(e), number_)) *verdict ? right(artClip("effect")) : wrong(artClip("effect"));
}
