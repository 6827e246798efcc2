/*
 * Runs three exercises that ask for one of two opposite places. Each init calls startRoundPrompts,
 * each round sets the picture frames before askNext, and each tap goes through pairChoice, fits
 * and judge. They differ in the clip that gives the feedback: the scene's own effect, the tapped
 * animal's clip, or one effect for the whole play.
 */
#include "com/module/durudo/courses/course11/Course.hpp"

namespace course11 {

// ---- A: on the tree or under it ------------------------------------------------------------------

PracticeAUI::PracticeAUI()
    : ChoicePractice(11, 'A', std::vector<Prompt>{{"tip1_1.mp3", "$tip1Sound", "点一点在树上的小动物。"},
                                                  {"tip1_2.mp3", "$tip2Sound", "点一点在树下的小动物。"}}) {}

void PracticeAUI::AbstractPracticeInit() {
  startRoundPrompts();
  _frames = {1, 2, 3, 4};
}

void PracticeAUI::AbstractPracticeStart() {
  auto mc = clip("mc");
  if (!mc || _frames.empty()) return;
  // The scene and the prompt are drawn apart: every scene asks either.
  mc->gotoAndStop(pick(_frames));
  // Fetched after the frame change, so that it is the effect belonging to the scene now shown.
  addScriptToEffect(child(mc, "effect"));
  askNext();
}

void PracticeAUI::AbstractClickEvent(rt::Event& e) {
  const int answer = pairChoice(e, "shang_btn", "xia_btn");
  // A zero answer is not judged and leaves the round open.
  if (answer == 0) return;
  judge(fits(answer), child(clip("mc"), "effect"));
}

// ---- B: upstairs or downstairs -------------------------------------------------------------------

PracticeBUI::PracticeBUI()
    : ChoicePractice(11, 'B', std::vector<Prompt>{{"tip2_1.mp3", "$tip1Sound", "点一点在楼上的小动物。"},
                                                  {"tip2_2.mp3", "$tip2Sound", "点一点在楼下的小动物。"}}) {}

void PracticeBUI::AbstractPracticeInit() {
  startRoundPrompts();
  _frames = {1, 2, 3, 4};
}

void PracticeBUI::AbstractPracticeStart() {
  auto mc = clip("mc");
  if (!mc || _frames.empty()) return;
  mc->gotoAndStop(pick(_frames));
  // Both are prepared, since either animal may be the one tapped and give the feedback.
  addScriptToEffect(child(mc, "effect1"));
  addScriptToEffect(child(mc, "effect2"));
  askNext();
}

void PracticeBUI::AbstractClickEvent(rt::Event& e) {
  const int answer = pairChoice(e, "shang_btn", "xia_btn");
  if (answer == 0) return;
  judge(fits(answer), holderOf(e));
}

// ---- C: on the bridge or under it ----------------------------------------------------------------

PracticeCUI::PracticeCUI()
    : ChoicePractice(11, 'C', std::vector<Prompt>{{"tip3_1.mp3", "$tip1Sound", "点一点在桥上的小动物。"},
                                                  {"tip3_2.mp3", "$tip2Sound", "点一点在桥下的小动物。"}}) {}

void PracticeCUI::AbstractPracticeInit() {
  startRoundPrompts();
  // Prepared once per play, unlike in A and B, where the effects are looked up in a scene that
  // changes each round.
  addScriptToEffect(clip("effect"));
}

void PracticeCUI::AbstractPracticeStart() {
  // Each clip draws its own frame, so both may land on the same one.
  for (const char* name : {"mc1", "mc2"})
    if (auto mc = clip(name)) mc->gotoAndStop(drawBetween(1, 3));
  askNext();
}

void PracticeCUI::AbstractClickEvent(rt::Event& e) {
  const int answer = pairChoice(e, "shang_btn", "xia_btn");
  if (answer == 0) return;
  judge(fits(answer), clip("effect"));
}

}  // namespace course11
