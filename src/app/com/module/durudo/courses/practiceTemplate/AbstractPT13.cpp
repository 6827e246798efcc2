/*
 * Puts a sum on three fixed cards each round: a random card is chosen to hold the result, SumCards
 * deals around it, and a click is right on that card.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT13.hpp"

#include "com/module/durudo/courses/practiceTemplate/SumCards.hpp"
#include "com/utility/Util.hpp"

void AbstractPT13::AbstractPracticeInit() {
  _totalRoundNum = 4;
  addScriptToEffect(artClip("effect"));
  showFixedPrompt("小朋友,看看题目,选择正确的答案！", "$tipSound");
}

void AbstractPT13::AbstractPracticeStart() {
  // The bounds are given as maximum, then minimum, so the name is d1, d2 or d3.
  answerCard_ = "d" + std::to_string(static_cast<int>(Util::getRandom(3, 1)));
  SumCards::deal(_ui, _ui, answerCard_, numMax());
}

void AbstractPT13::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  if (!isButton(d)) return;
  SumCards::isOnCard(*d, answerCard_) ? right(artClip("effect")) : wrong(artClip("effect"));
}
