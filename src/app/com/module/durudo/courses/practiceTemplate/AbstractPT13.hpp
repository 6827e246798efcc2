#pragma once
// Choose the result of a sum among three cards: 4 rounds.
//
// The course supplies: numMax() (the largest number, at least 2) and the sound "$tipSound"
// (played once per play under the fixed text "小朋友,看看题目,选择正确的答案！").
// Art: the text fields `tip_txt` and `tm_txt` (the sum); the cards `d1`, `d2`, `d3`, each a clip
// with a text field `txt` and a button; the effect clip `effect`. The button on the card that
// shows the result is right, every other button wrong; other clicks are ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT13 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;

  std::string answerCard_;  // "d1", "d2" or "d3": the card that shows the result this round
};
