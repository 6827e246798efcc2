/*
 * Asks for the day or night side of the picture: each round draws a frame, blocks the mouse while
 * the light clip plays, and asks the next prompt without waiting. The script near the light's end
 * opens the mouse again, and a tap is then checked against the current prompt.
 */
#include "com/module/durudo/courses/course9/Course.hpp"

namespace course9 {

PracticeBUI::PracticeBUI()
    : ChoicePractice(9, 'B', std::vector<Prompt>{{"tip2_1.mp3", "$tip1Sound", "点一点地球，选出是白天的那一边。"},
                                                 {"tip2_2.mp3", "$tip2Sound", "点一点地球，选出是黑夜的那一边。"}}) {}

void PracticeBUI::AbstractPracticeInit() {
  startRoundPrompts();
  _frames = {1, 2, 3, 4};
}

void PracticeBUI::AbstractPracticeStart() {
  auto mc = clip("mc");
  if (!mc || _frames.empty()) return;
  // No tap at all, the exit button's neither, until the light has gone round.
  _ui->setMouseEnabled(false);
  _ui->setMouseChildren(false);
  mc->gotoAndStop(pick(_frames));
  addScriptToEffect(child(mc, "effect"));
  if (auto light = child(mc, "light")) {
    // The script holds the clip weakly, so a script stored with the clip does not keep that clip
    // alive.
    std::weak_ptr<rt::MovieClip> weak = light;
    addScript(light, light->totalFrames() - 1, [this, weak] {
      if (auto c = weak.lock()) c->stop();
      _ui->setMouseEnabled(true);
      _ui->setMouseChildren(true);
    });
    light->setMouseEnabled(false);
    light->gotoAndPlay(1);
  }
  askNext();
}

void PracticeBUI::AbstractClickEvent(rt::Event& e) {
  const int answer = pairChoice(e, "bai_btn", "hei_btn");
  if (answer == 0) return;
  judge(fits(answer), child(clip("mc"), "effect"));
}

}  // namespace course9
