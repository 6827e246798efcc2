#pragma once
// Answer by the prompt, the outcome inside the scene: 4 rounds.
//
// The course supplies: tipTexts() with two texts and the sounds "$tip1Sound", "$tip2Sound".
// Art: `mc` with scene frames 1-4, each holding the buttons `btn1` (answers the first prompt) and
// `btn2` (the second) and the frame's effect clip `effect`; `tip_txt`. Other clicks are ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT4 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;
};
