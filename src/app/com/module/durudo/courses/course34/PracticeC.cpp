/*
 * A keypad game over four scenes: number keys overwrite a one-digit display, cancel returns it to
 * 0, and confirm compares it with the scene's frame label.
 */
#include "com/module/durudo/courses/course34/Course.hpp"
#include "rt/display/text_field.hpp"

namespace course34 {

void PracticeCUI::AbstractAdd() {
  queue(courses::stageArt(34, "practiceC"), Mark::UI_ID, courses::practiceInfo('C'));
  queue(courses::promptSound(34, "tip3.mp3"), "$tipSound", courses::kPromptInfo);
  // The base class adds its own items after the screen and the prompt sound queued here.
  AbstractPractice::AbstractAdd();
}

void PracticeCUI::AbstractPracticeInit() {
  _totalRoundNum = 4;
  addScriptToEffect(artClip("effect"));
  _frames = oneTo(4);
  showFixedPrompt(kPrompt, "$tipSound");
}

void PracticeCUI::AbstractPracticeStart() {
  // Clears the digit left from the last round before the next scene is drawn.
  showDigit("0");
  drawScene();
}

void PracticeCUI::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  if (!d) return;
  const std::string& name = d->name();
  if (name == "quxiao") {
    showDigit("0");
  } else if (name == "queding") {
    // Each scene's frame label is the price of its goods, one digit.
    auto display = _ui->getChild<rt::TextField>("xs_txt");
    auto mc = scene();
    // A text comparison: "7" matches the label "7". A missing display or scene makes the answer
    // wrong.
    const bool isRight = display && mc && display->text() == mc->currentLabel();
    isRight ? right(artClip("effect")) : wrong(artClip("effect"));
  } else if (name.rfind("btn", 0) == 0 && name.size() > 3) {
    // The display holds one digit: the key touched last.
    showDigit(name.substr(3, 1));
  }
}

void PracticeCUI::showDigit(const std::string& digit) {
  if (auto display = _ui->getChild<rt::TextField>("xs_txt")) display->setText(digit);
}

}  // namespace course34
