/*
 * Plays four picked scenes and sends the two outcomes to effect clips at different levels, so
 * their set-up is split between init and start.
 */
#include "com/module/durudo/courses/course23/Course.hpp"

namespace course23 {

PracticeAUI::PracticeAUI() : ChoicePractice(23, 'A', "小乌龟要睡椭圆形的床，点一点椭圆形的床。") {}

void PracticeAUI::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = {1, 2, 3, 4};
  addScriptToEffect(clip("wrongEffect"));
  showPrompt();
}

void PracticeAUI::AbstractPracticeStart() {
  auto mc = clip("mc");
  if (!mc || _frames.empty()) return;
  mc->gotoAndStop(pick(_frames));
  // Looked up again for each round, once the frame is set, because it belongs to the scene.
  addScriptToEffect(child(mc, "rightEffect"));
}

void PracticeAUI::AbstractClickEvent(rt::Event& e) {
  const int choice = choiceOf(e);
  if (choice > 0) judge(true, child(clip("mc"), "rightEffect"));
  else if (choice < 0) judge(false, clip("wrongEffect"));
}

}  // namespace course23
