#pragma once
// Four prompts, answered by the digit in the button's name: 4 rounds, no scene.
//
// The course supplies: tipTexts() with four texts and the sounds "1Sound" (prompt 0) to "4Sound"
// (prompt 3).
// Art: buttons whose names begin with "btn" and carry the prompt index they answer as the fourth
// character ("btn0", "btn2a", ...); `tip_txt`; the effect clip `effect`. Any other button is wrong;
// clicks on anything that is not a button are ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT17 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;
};
