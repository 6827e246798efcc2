#pragma once
// Pick the right picture: 4 rounds, one scene each.
//
// The course supplies: tipText() and the sound "$tipSound" (shown and played once per play).
// Art: `mc` with scene frames 1-4, each holding the buttons `rightBtn` and `wrongBtn`; `tip_txt`;
// the effect clip `effect`. `rightBtn` is right, `wrongBtn` wrong, other clicks are ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT1 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;
};
