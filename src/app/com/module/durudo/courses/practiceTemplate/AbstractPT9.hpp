#pragma once
// Pick the right one of three, each answer with its own outcome picture: 4 rounds.
//
// The course supplies: tipText() and the sound "$tipSound" (shown and played once per play).
// Art: `mc` with scene frames 1-4, each holding the buttons `rightBtn`, `wrongBtn1`, `wrongBtn2`
// and the clip `effects`, whose frames are labelled "rightBtn", "wrongBtn1" and "wrongBtn2", each
// with an effect clip `effect` (frame 1 is the idle picture); `tip_txt`. A click sends `effects`
// to the clicked button's label and plays the outcome there. Other clicks are ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT9 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;
};
