/*
 * Runs three practices on one versus many, in which the scene and the prompt must agree on the
 * amount asked for. Even prompt indexes ask for many in practices B and C, and odd ones for one.
 * Practice A gets its frame from the tied prompt, while C draws the prompt and derives the frame.
 * B draws prompt and foods separately, hides the controls during the drop, and gives them back in
 * land().
 */
#include "com/module/durudo/courses/course5/Course.hpp"

#include "com/utility/SoundUnit.hpp"
#include "rt/display/text_field.hpp"

namespace course5 {

// ---- A: one animal or many -----------------------------------------------------------------------

PracticeAUI::PracticeAUI()
    : ChoicePractice(5, 'A', std::vector<Prompt>{{"tip1_1.mp3", "$tip1Sound", "比一比，点一点只有一只小动物的那一边。"},
                                                 {"tip1_2.mp3", "$tip2Sound", "比一比，点一点有许多小动物的那一边。"}}) {}

void PracticeAUI::AbstractPracticeInit() {
  dropHooks();
  for (const char* name : {"f1", "f2"}) {
    auto f = clip(name);
    if (!f) continue;
    // The callback holds the clip weakly, so the hook does not keep it alive.
    std::weak_ptr<rt::MovieClip> weak = f;
    auto rest = [weak] {
      if (auto c = weak.lock()) c->gotoAndStop(1);
    };
    hook(f, f->frameOfLabel("rightOver"), rest);
    // When both labels resolve to the same frame, the first hook already covers it.
    if (f->frameOfLabel("wrongOver") != f->frameOfLabel("rightOver")) hook(f, f->frameOfLabel("wrongOver"), rest);
    f->gotoAndStop(1);
  }
  _frames = {1, 2, 3, 4};
  startRoundPrompts();
}

void PracticeAUI::AbstractPracticeStart() {
  auto mc = clip("mc");
  const int frame = mc ? askTied() : 0;
  // Zero means there is no frame to show, either because `mc` is absent or because askTied() gave
  // none.
  if (frame == 0) return;
  mc->gotoAndStop(frame);
  addScriptToEffect(child(mc, "effect"));
}

void PracticeAUI::AbstractClickEvent(rt::Event& e) {
  const int choice = choiceOf(e);
  if (choice == 0) return;
  // Both figures react to the answer, whichever side was touched; the hooks set up at init bring
  // them back to frame 1.
  for (const char* name : {"f1", "f2"})
    if (auto f = clip(name)) f->gotoAndPlay(choice > 0 ? "right" : "wrong");
  judge(choice > 0, child(clip("mc"), "effect"));
}

// ---- B: the drop ---------------------------------------------------------------------------------

PracticeBUI::PracticeBUI()
    : ChoicePractice(5, 'B',
                     std::vector<Prompt>{{"tip2_1.mp3", "$tip1Sound", "点一点小蚂蚁旁边有许多块的食物。"},
                                         {"tip2_2.mp3", "$tip2Sound", "点一点小蚂蚁旁边只有一块的食物。"}},
                     true) {}

// Looked up afresh at each call, since the object sits inside a drop clip whose frame changes from
// round to round.
std::shared_ptr<rt::MovieClip> PracticeBUI::obj(int k) const {
  return child(child(clip("mc"), "drop" + std::to_string(k)), "obj");
}

void PracticeBUI::AbstractPracticeInit() {
  dropHooks();
  startRoundPrompts();
  // Tip and exit button are kept in members because they leave the display during the drop: the
  // pointers keep them alive and let land() put them back.
  tip_ = _ui->getChildByName("tip_mc");
  auto tipClip = std::dynamic_pointer_cast<rt::MovieClip>(tip_);
  tipField_ = tipClip ? tipClip->getChild<rt::TextField>("tip_txt") : nullptr;
  if (tipField_) tipField_->setText("");
  exit_ = _ui->getChildByName("exit_btn");
  aircraft_ = child(clip("mc"), "aircraft");
  if (!aircraft_) return;
  aircraft_->gotoAndStop(1);
  // The last frame of the aircraft's flight is what ends the drop and opens the round for answers.
  hook(aircraft_, aircraft_->totalFrames(), [this] { land(); });
}

void PracticeBUI::AbstractPracticeStart() {
  auto mc = clip("mc");
  if (!mc || !aircraft_ || _indexs.empty()) return;
  // While the food drops there is nothing to read, tap or leave by.
  for (auto& shown : {tip_, exit_})
    if (shown && shown->parent()) shown->parent()->removeChild(shown);
  // Frames 1 to 4 show many pieces and 5 to 8 a single one. The second draw comes from the other
  // half, so d1 = 3 gives d2 in 5 to 8, and d1 = 6 gives d2 in 1 to 4.
  const int d1 = drawBetween(1, 8);
  const int d2 = d1 < 5 ? drawBetween(5, 8) : drawBetween(1, 4);
  if (auto drop = child(mc, "drop1")) drop->gotoAndStop(d1);
  if (auto drop = child(mc, "drop2")) drop->gotoAndStop(d2);
  // The objects are fetched after the drops have their frames, so these pointers refer to this
  // round's clips.
  std::weak_ptr<rt::MovieClip> o1 = obj(1), o2 = obj(2);
  for (auto& o : {obj(1), obj(2)}) {
    if (!o) continue;
    o->setMouseChildren(false);
    o->gotoAndStop(1);
    // Whichever object reaches its last frame first stops both of them.
    hook(o, o->totalFrames(), [o1, o2] {
      for (auto& weak : {o1, o2})
        if (auto c = weak.lock()) c->stop();
    });
  }
  _index = static_cast<unsigned>(pick(_indexs));
  ask(_index, tipField_, false);  // heard only once the food has landed
  // The effect goes over the food that answers: drop1 when it shows the amount asked for.
  const bool manyAsked = _index % 2 == 0;
  const bool drop1Many = d1 < 5;
  auto effects = child(mc, "effects");
  if (effects) {
    // With index 1 (one piece asked) and d1 = 3 (many on drop1) the two flags differ, so the
    // effect goes "left", over drop2. With index 0 and the same d1 they match, giving "right".
    effects->gotoAndStop(manyAsked == drop1Many ? "right" : "left");
    addScriptToEffect(child(effects, "effect"));
  }
  // Aircraft and foods start together from frame 2, once prompt, effect and hooks are in place.
  aircraft_->gotoAndPlay(2);
  for (auto& o : {obj(1), obj(2)})
    if (o) o->gotoAndPlay(2);
}

void PracticeBUI::land() {
  for (auto& o : {obj(1), obj(2)})
    if (o) o->setMouseChildren(true);
  for (auto& shown : {tip_, exit_})
    if (shown) _ui->addChild(shown);
  // The sound prepared by ask() is played here, when the foods can be tapped again.
  if (_tipSound) _tipSound->play();
  aircraft_->gotoAndStop(1);
}

void PracticeBUI::AbstractClickEvent(rt::Event& e) {
  const int answer = pairChoice(e, "btn1", "btn2");
  if (answer == 0) return;
  judge(fits(answer), child(child(clip("mc"), "effects"), "effect"));
}

// ---- C: many books or one ------------------------------------------------------------------------

PracticeCUI::PracticeCUI()
    : ChoicePractice(5, 'C', std::vector<Prompt>{{"tip3_1.mp3", "$tip1Sound", "点一点拿着许多本书的小朋友。"},
                                                 {"tip3_2.mp3", "$tip2Sound", "点一点拿着一本书的小朋友。"}}) {}

void PracticeCUI::AbstractPracticeInit() {
  startRoundPrompts();
  _frames = {1, 2, 3, 4};
}

void PracticeCUI::AbstractPracticeStart() {
  auto mc = clip("mc");
  if (!mc || _indexs.empty()) return;
  // The prompt comes first and the scene follows it.
  _index = static_cast<unsigned>(pick(_indexs));
  // The index picks the frame by position, so index 2 shows frame 3, a scene for many. `_frames`
  // must therefore stay complete and in order.
  mc->gotoAndStop(_frames[_index]);
  addScriptToEffect(child(mc, "effect1"));
  addScriptToEffect(child(mc, "effect2"));
  ask(_index);
}

void PracticeCUI::AbstractClickEvent(rt::Event& e) {
  const int answer = pairChoice(e, "btn1", "btn2");
  if (answer == 0) return;
  judge(fits(answer), holderOf(e));
}

}  // namespace course5
