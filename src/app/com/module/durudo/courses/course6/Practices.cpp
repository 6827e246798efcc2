/*
 * Runs three practices on finding the triangle, with positive choices right, negative wrong and
 * zero ignored. Practice A waits for a drawing blackboard, whose "stop" frame calls reveal() to
 * bring up the things to choose from. B adds an inner animation to a right answer. C composes its
 * scene from separately drawn cakes and remembers the label of the triangular one for the display.
 */
#include "com/module/durudo/courses/course6/Course.hpp"

namespace course6 {

// ---- A: the blackboard reveal --------------------------------------------------------------------

PracticeAUI::PracticeAUI() : ChoicePractice(6, 'A', "黑板上有什么？点一点形状像三角形的东西。") {}

void PracticeAUI::AbstractPracticeInit() {
  dropHooks();
  _totalRoundNum = 4;
  choices_ = {2, 3, 4, 5};
  effect_ = clip("effect");
  addScriptToEffect(effect_);
  if (auto board = clip("blackboard")) {
    board->gotoAndStop(1);
    // This hook is what moves a round from drawing to choosing; the start method merely sets the
    // board playing.
    hook(board, board->frameOfLabel("stop"), [this] { reveal(); });
  }
  showPrompt();
}

void PracticeAUI::AbstractPracticeStart() {
  // Nothing to choose, and no effect on the screen, until the board has been drawn.
  if (effect_ && effect_->parent()) effect_->parent()->removeChild(effect_);
  if (auto btns = clip("btns")) btns->gotoAndStop(1);
  // Play continues from where the board stands: frame 1 after init, later the place where reveal()
  // stopped it.
  if (auto board = clip("blackboard")) board->play();
}

void PracticeAUI::reveal() {
  auto board = clip("blackboard");
  auto btns = clip("btns");
  if (!board || !btns || choices_.empty()) return;
  board->stop();
  if (effect_) _ui->addChild(effect_);
  // Moving `btns` off frame 1 brings up the choices. Its `btn` child is fetched afterwards, as it
  // belongs to the new frame.
  btns->gotoAndStop(pick(choices_));
  if (auto btn = child(btns, "btn")) {
    std::weak_ptr<rt::MovieClip> weak = btn;
    // The button's animation runs once and holds its last frame.
    hook(btn, btn->totalFrames(), [weak] {
      if (auto c = weak.lock()) c->stop();
    });
  }
}

void PracticeAUI::AbstractClickEvent(rt::Event& e) {
  if (const int choice = choiceOf(e)) judge(choice > 0, effect_);
}

// ---- B: the triangle leaf ------------------------------------------------------------------------

PracticeBUI::PracticeBUI() : ChoicePractice(6, 'B', "点一点形状像三角形的树叶。") {}

void PracticeBUI::AbstractPracticeInit() {
  _totalRoundNum = 4;
  _frames = {1, 2, 3, 4};
  addScriptToEffect(clip("effect"));
  showPrompt();
}

void PracticeBUI::AbstractPracticeStart() {
  auto mc = clip("mc");
  if (!mc || _frames.empty()) return;
  mc->gotoAndStop(pick(_frames));
  // The inner clip returns to rest, undoing the animation of an earlier right answer.
  if (auto inner = child(mc, "mc")) inner->gotoAndStop(1);
}

void PracticeBUI::AbstractClickEvent(rt::Event& e) {
  const int choice = choiceOf(e);
  if (choice == 0) return;
  if (choice > 0)
    if (auto inner = child(clip("mc"), "mc")) inner->gotoAndPlay("right");
  judge(choice > 0, clip("effect"));
}

// ---- C: the triangle cake ------------------------------------------------------------------------

PracticeCUI::PracticeCUI() : ChoicePractice(6, 'C', "点一点形状像三角形的蛋糕。") {}

void PracticeCUI::AbstractPracticeInit() {
  _totalRoundNum = 4;
  addScriptToEffect(clip("effect"));
  showPrompt();
}

void PracticeCUI::AbstractPracticeStart() {
  if (auto sw = clip("sw")) sw->gotoAndStop(1);
  // Each round is drawn afresh: the same cake may answer again.
  const int k = drawBetween(1, 3);
  // Frames 3 and 4 are triangles, 1 and 2 other shapes. With k = 2, `mc2` gets 3 or 4 while `mc1`
  // and `mc3` get 1 or 2, so one cake is right.
  for (int c = 1; c <= 3; ++c) {
    auto cake = clip("mc" + std::to_string(c));
    if (!cake) continue;
    if (c == k) {
      cake->gotoAndStop(drawBetween(3, 4));
      // The label is read after the move because it follows the current frame; a right answer
      // sends `sw` to the same label.
      label_ = cake->currentFrameLabel();
    } else {
      cake->gotoAndStop(drawBetween(1, 2));
    }
  }
}

void PracticeCUI::AbstractClickEvent(rt::Event& e) {
  const int choice = choiceOf(e);
  if (choice == 0) return;
  // A wrong answer leaves `sw` on the frame 1 set at the start of the round.
  if (choice > 0)
    if (auto sw = clip("sw")) sw->gotoAndStop(label_);
  judge(choice > 0, clip("effect"));
}

}  // namespace course6
