/*
 * Draws a scene, then a number from that scene's list, and shows and speaks it between two fixed
 * texts; a click is compared with the stored number.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT18.hpp"

void AbstractPT18::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = oneTo(4);
  _tipTexts = tipTexts();
  _tipTexts.resize(2);
  setTip("");
  addScriptToEffect(artClip("effect"));
}

void AbstractPT18::AbstractPracticeStart() {
  const int frame = drawScene();
  const auto lists = nums();
  // Frames count from 1 and lists from 0, so frame 3 reads lists[2]; a frame of 0 means nothing
  // was drawn.
  if (frame < 1 || static_cast<std::size_t>(frame) > lists.size() || lists[frame - 1].empty()) return;
  const auto& list = lists[frame - 1];
  number_ = list[drawPosition(list.size())];  // drawn again each time: a frame's list is not used up
  setTip(_tipTexts[0] + std::to_string(number_) + _tipTexts[1]);
  speakNumberPrompt(number_);
}

void AbstractPT18::AbstractClickEvent(rt::Event& e) {
  if (auto verdict = judgeNumberButton(clicked(e), number_)) *verdict ? right(artClip("effect")) : wrong(artClip("effect"));
}
