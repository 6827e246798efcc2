#pragma once
// Answer by the prompt, two prompts asked twice each: 4 rounds.
//
// The course supplies: tipTexts() with two texts and the sounds "$tip1Sound", "$tip2Sound".
// Art: `mc` with scene frames 1-4; on each frame the effect clips `effect1` and `effect2`, holding
// the buttons `btn1` and `btn2`; `tip_txt`. `btn1` answers the first prompt, `btn2` the second; the
// outcome plays on the clicked button's parent. Other clicks are ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT2 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;
};
