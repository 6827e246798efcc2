#pragma once
// Find the spoken number: 5 rounds, five numbers of the course's list, none twice.
//
// The course overrides AbstractPracticeInit: it sets `_nums` (at least five numbers) and
// `_tipTexts` (the text before and the text after the number), then calls AbstractPT6's version.
// Sounds: "$tip1Sound" and "$tip2Sound" (the words before and after the number) and the number
// words "1Sound" to "10Sound" and "20Sound" (queue them from numberWordUrl(n)).
// Art: buttons named "btn" + number ("btn14") and the effect clip `effect`; `tip_txt` shows the
// text before, the number and the text after. A "btn..." button of another number is wrong;
// other clicks are ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT6 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;

  std::vector<int> _nums;   // the numbers to ask, set by the course
  int number_ = 0;           // the number asked this round
};
