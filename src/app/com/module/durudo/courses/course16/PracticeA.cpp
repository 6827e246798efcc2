/*
 * Asks for the neighbours of a number and judges by the name of the button clicked, so the scene
 * frame drawn has to match the number spoken.
 */
#include "com/module/durudo/courses/course16/Course.hpp"

namespace course16 {

PracticeAUI::PracticeAUI()
    : NumberPromptPractice(16, 'A', {2, 4, 6, 8, 9}, {"小朋友，数字“", "”的相邻数是哪两个？点一点它们。"}) {}

void PracticeAUI::AbstractPracticeInit() {
  _totalRoundNum = 5;
  addScriptToEffect(artClip("effect"));
  // Parallel lists: a number always comes with its own scene frame.
  _nums = {2, 4, 8, 9, 6};
  _frames = oneTo(5);
  setPieces();
}

void PracticeAUI::AbstractPracticeStart() {
  if (_nums.empty() || _frames.size() != _nums.size()) return;
  // One index serves both lists: 8 at index 2 takes frame 3. Taking both entries out keeps the
  // remaining pairs aligned.
  const std::size_t k = drawPosition(_nums.size());
  const unsigned n = takeAt(_nums, k);
  const int frame = takeAt(_frames, k);
  ask(n);
  if (auto mc = scene()) mc->gotoAndStop(frame);
  if (auto show = sceneClip("show_mc")) show->gotoAndStop(1);
}

void PracticeAUI::AbstractClickEvent(rt::Event& e) {
  auto* target = clicked(e);
  if (!target) return;
  if (target->name() == "rightBtn") {
    right(artClip("effect"));
    // Stays on frame 2 until the next start sets it back to 1.
    if (auto show = sceneClip("show_mc")) show->gotoAndStop(2);
  } else if (target->name() == "wrongBtn") {
    wrong(artClip("effect"));
  }
}

}  // namespace course16
