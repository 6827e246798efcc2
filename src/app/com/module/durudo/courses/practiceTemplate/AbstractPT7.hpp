#pragma once
// Pick the right one of two, the outcome on the picked side: 5 rounds, one scene each.
//
// The course supplies: tipText() and the sound "$tipSound" (shown and played once per play).
// Art: `mc` with scene frames 1-5; on each frame the effect clips `effect1` and `effect2`, one
// holding the button `rightBtn` and the other `wrongBtn`; `tip_txt`. The outcome plays on the
// clicked button's parent. Other clicks are ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT7 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;
};
