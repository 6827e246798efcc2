#pragma once
// Four scenes, each with its own prompt: 4 rounds.
//
// The course supplies: tipTexts() with four texts and the sounds "1Sound" to "4Sound"; scene
// frame k always comes with text k and "kSound".
// Art: `mc` with scene frames 1-4, each holding the buttons `rightBtn` and `wrongBtn`; `tip_txt`;
// the effect clip `effect`. Other clicks are ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT15 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;
};
