/*
 * Draws a prompt each round over fixed buttons and compares the clicked button's fourth character
 * with the prompt index.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT17.hpp"

void AbstractPT17::AbstractPracticeInit() {
  _totalRoundNum = 4;
  setPrompts(tipTexts(), {"1Sound", "2Sound", "3Sound", "4Sound"});
  addScriptToEffect(artClip("effect"));
}

void AbstractPT17::AbstractPracticeStart() { askPrompt(); }

void AbstractPT17::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  if (!isButton(d)) return;
  const std::string& n = d->name();
  // With `_index` 2, btn2 and btn2a are right and btn0 is wrong; indexes stay at 0-3, so one digit
  // is enough.
  const bool isAnswer = n.size() > 3 && n.rfind("btn", 0) == 0 && n[3] == static_cast<char>('0' + _index);
  isAnswer ? right(artClip("effect")) : wrong(artClip("effect"));
}
