#pragma once
// Choose the result of a sum among three cards that move about: 4 rounds.
//
// The course supplies: numMax() (the largest number, at least 2) and the sound "$tipSound"
// (played once per play under the fixed text "小朋友,根据题目,选择正确的答案！").
// Art: the text fields `tip_txt` and `tm_txt` (the sum); the clip `effects` with frames 1-4, each
// labelled with the name of the card that takes the answer ("d1", "d2" or "d3"; a frame without a
// label takes the one before, since a label names one frame only) and holding the
// effect clip `effect`, in which the cards `d1`, `d2`, `d3` sit (each a clip with a text field
// `txt` and a button). The button on the answer card is right, every other button wrong; other
// clicks are ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT14 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;

  std::string answerCard_;  // "d1", "d2" or "d3": the card that shows the result this round
};
