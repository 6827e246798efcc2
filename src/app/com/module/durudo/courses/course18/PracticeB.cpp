/*
 * Shows a balance each round and judges the side clicked against the prompt. Init drops the hooks
 * before a new play, as each start adds one to the weighing clip of its scene.
 */
#include "com/module/durudo/courses/course18/PracticeB.hpp"

namespace course18 {

// The same sentences are spoken in art/voices/dirpt_prompts.tsv.
PracticeBUI::PracticeBUI()
    : ChoicePractice(18, 'B',
                     std::vector<Prompt>{{"tip2_1.mp3", "$tip1Sound", "小朋友，看一看天平，点一点重的那一边。"},
                                         {"tip2_2.mp3", "$tip2Sound", "小朋友，看一看天平，点一点轻的那一边。"}},
                     true) {}

void PracticeBUI::AbstractPracticeInit() {
  dropHooks();
  startRoundPrompts();
  _frames = {1, 2, 3, 4};
  addScriptToEffect(clip("effect"));
}

void PracticeBUI::AbstractPracticeStart() {
  auto mc = clip("mc");
  if (!mc || _frames.empty()) return;
  mc->gotoAndStop(pick(_frames));
  // Looked up after the scene frame is set, so that it is the clip of the scene now shown.
  auto weighing = child(mc, "mc");
  if (weighing) weighing->gotoAndPlay(2);
  askNext();
  if (weighing) {
    // A weak pointer keeps the stored callback from holding the clip alive.
    std::weak_ptr<rt::MovieClip> weak = weighing;
    hook(weighing, weighing->totalFrames(), [weak] {
      if (auto w = weak.lock()) w->stop();
    });
  }
}

void PracticeBUI::AbstractClickEvent(rt::Event& e) {
  const int answer = pairChoice(e, "btn1", "btn2");
  if (answer == 0) return;
  judge(fits(answer), clip("effect"));
}

}  // namespace course18
