#pragma once
// Find the spoken number, the numbers bound to the scene: 4 rounds.
//
// The course supplies: nums() with four lists (list k holds the numbers scene frame k may ask),
// tipTexts() with the text before and the text after the number, the sounds "$tip1Sound" and
// "$tip2Sound" and the number words "1Sound" to "10Sound" and "20Sound" (from numberWordUrl(n)).
// Art: `mc` with scene frames 1-4, each holding buttons named "btn" + number; `tip_txt`; the
// effect clip `effect`. A "btn..." button of another number is wrong; other clicks are ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT18 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;

  int number_ = 0;  // the number asked this round
};
