#pragma once
// Pick the right picture and see it revealed: 4 rounds, one scene each.
//
// The course supplies: tipText() and the sound "$tipSound" (shown and played once per play).
// Art: `mc` with scene frames 1-4, each holding the buttons `rightBtn` and `wrongBtn` and the
// reveal clip `mc` (frame 1 hidden, frame 2 shown after a right answer); `tip_txt`; the effect
// clip `effect`. Other clicks are ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT19 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;
};
