#pragma once
// Answer by the prompt over two pictures: 4 rounds.
//
// The course supplies: tipTexts() with two texts and the sounds "$tip1Sound", "$tip2Sound".
// Art: two picture clips `mc1` and `mc2` of four frames each (one from frames 1-2 and one from
// frames 3-4 show each round); the buttons `btn1` (answers the first prompt) and `btn2` (the
// second); `tip_txt`; the effect clip `effect`. Other clicks are ignored.
#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

class AbstractPT3 : public PracticeTemplate {
 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;
};
