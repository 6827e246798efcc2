/*
 * A four-round choice game in which each start stops the scene on a picked frame and rests its
 * inner animation. A click is then judged by the sign of its choice value, and a positive one also
 * sets that animation running.
 */
#include "com/module/durudo/courses/course20/Course.hpp"

namespace course20 {

PracticeBUI::PracticeBUI() : ChoicePractice(20, 'B', "哪一组东西正好一个对一个？点一点这一组。", true) {}

void PracticeBUI::AbstractPracticeInit() {
  dropHooks();
  _totalRoundNum = 4;
  _frames = {1, 2, 3, 4};
  addScriptToEffect(clip("effect"));
  showPrompt();
}

void PracticeBUI::AbstractPracticeStart() {
  auto mc = clip("mc");
  if (!mc || _frames.empty()) return;
  mc->gotoAndStop(pick(_frames));
  // The scene's animation rests on frame 1; once started by a right answer it comes back to rest.
  auto animation = child(mc, "mc");
  if (!animation) return;
  animation->gotoAndStop(1);
  // Held weakly so that the hook on the clip does not keep the clip itself alive.
  std::weak_ptr<rt::MovieClip> weak = animation;
  hook(animation, animation->totalFrames(), [weak] {
    if (auto a = weak.lock()) a->gotoAndStop(1);
  });
}

void PracticeBUI::AbstractClickEvent(rt::Event& e) {
  const int choice = choiceOf(e);
  // Zero counts as no answer, so the round goes on unjudged.
  if (choice == 0) return;
  judge(choice > 0, clip("effect"));
  if (choice > 0)
    if (auto animation = child(clip("mc"), "mc")) animation->gotoAndPlay(2);
}

}  // namespace course20
