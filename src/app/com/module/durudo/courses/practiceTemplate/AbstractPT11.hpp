#pragma once
// Five scenes, each with its own prompt: 5 rounds.
//
// The course supplies: tipTexts() with five texts and the sounds "$tipSound1" to "$tipSound5";
// scene frame k always comes with text k and "$tipSound" + k.
// Art: `mc` with scene frames 1-5, each holding `rightBtn` and other buttons; `tip_txt`; the
// effect clip `effect`. `rightBtn` is right and every other button wrong; clicks on anything
// that is not a button are ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT11 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;
};
