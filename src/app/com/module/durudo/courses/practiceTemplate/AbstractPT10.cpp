/*
 * Draws scene and prompt independently each round and looks the answer button up by prompt index.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT10.hpp"

namespace {
// The button that answers each prompt index.
const char* const kAnswerOf[] = {"btn1", "btn2", "btn3", "btn1"};
}  // namespace

void AbstractPT10::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = oneTo(4);
  setPrompts(tipTexts(), {"$tipSound1", "$tipSound2", "$tipSound3", "$tipSound1"});
  addScriptToEffect(artClip("effect"));
}

void AbstractPT10::AbstractPracticeStart() {
  drawScene();
  // Must follow drawScene(): both write `_index`, and the click needs the prompt's value. Prompt
  // index 3, for example, is answered by btn1.
  askPrompt();
}

void AbstractPT10::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  if (!d || (d->name() != "btn1" && d->name() != "btn2" && d->name() != "btn3")) return;
  d->name() == kAnswerOf[_index % 4] ? right(artClip("effect")) : wrong(artClip("effect"));
}
