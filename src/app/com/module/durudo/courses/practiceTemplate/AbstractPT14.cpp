/*
 * Deals a sum onto cards inside a per-frame effect clip; the frame's label, not a separate random
 * draw, decides which card holds the result.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT14.hpp"

#include "com/module/durudo/courses/practiceTemplate/SumCards.hpp"

void AbstractPT14::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = oneTo(4);
  showFixedPrompt("小朋友,根据题目,选择正确的答案！", "$tipSound");
}

void AbstractPT14::AbstractPracticeStart() {
  auto effects = artClip("effects");
  if (!effects || _frames.empty()) return;
  _index = static_cast<unsigned>(drawPosition(_frames.size()));
  // The label and the inner clip are read after this jump because both depend on the current
  // frame.
  effects->gotoAndStop(takeAt(_frames, _index));
  // A frame without a label of its own names the card of the label before it.
  answerCard_ = effects->currentLabel();
  auto effect = effects->getChild<rt::MovieClip>("effect");
  addScriptToEffect(effect);
  SumCards::deal(_ui, effect, answerCard_, numMax());
}

void AbstractPT14::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  if (!isButton(d)) return;
  // The effect is looked up again on a click rather than kept, so the outcome plays on the clip of
  // the frame now showing.
  auto effects = artClip("effects");
  auto effect = effects ? effects->getChild<rt::MovieClip>("effect") : nullptr;
  SumCards::isOnCard(*d, answerCard_) ? right(effect) : wrong(effect);
}
