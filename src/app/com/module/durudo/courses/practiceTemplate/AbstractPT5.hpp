#pragma once
// Answer by the prompt on a scene: 4 rounds.
//
// The course supplies: tipTexts() with two texts and the sounds "$tip1Sound", "$tip2Sound".
// Art: `mc` with scene frames 1-4, each holding the buttons `btn1` (answers the first prompt) and
// `btn2` (the second); `tip_txt`; the effect clip `effect`. Scene and prompt are drawn apart, so
// `btn1` means the first prompt on every frame. Other clicks are ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT5 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;
};
