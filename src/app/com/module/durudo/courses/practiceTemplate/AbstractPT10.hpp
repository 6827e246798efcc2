#pragma once
// Three answers, four prompts: 4 rounds.
//
// The course supplies: tipTexts() with four texts and the sounds "$tipSound1" to "$tipSound3";
// the fourth prompt is spoken with "$tipSound1" and answered like the first.
// Art: `mc` with scene frames 1-4, each holding the buttons `btn1` (answers prompts 1 and 4),
// `btn2` (prompt 2) and `btn3` (prompt 3); `tip_txt`; the effect clip `effect`. Other clicks are
// ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT10 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;
};
