/*
 * Plays two counting exercises and sets up a third through SpokenNumberPractice. In practice A the
 * init detaches the scenes, each round puts one back, and a tap is compared with that scene's
 * name. In practice C taps gather in number_ and picture_ until both are set; judge then compares
 * their frames and clears them.
 */
#include "com/module/durudo/courses/course1/Course.hpp"

namespace course1 {

namespace {
constexpr unsigned kRounds = 5;

// Frame 2 is the lit state, frame 1 the dark one; a null card is accepted, so callers need not
// check.
void light(const std::shared_ptr<rt::MovieClip>& card, bool on) {
  if (!card) return;
  if (auto kuang = card->getChild<rt::MovieClip>("kuang")) kuang->gotoAndStop(on ? 2 : 1);
}
}  // namespace

// ---- A: counting scene ---------------------------------------------------------------------------

PracticeAUI::PracticeAUI() : CountingPractice(1, 'A', "数一数有几个贝壳，选出正确的数字。") {}

void PracticeAUI::AbstractAdd() {
  queueArt();
  AbstractPractice::AbstractAdd();
}

void PracticeAUI::AbstractPracticeInit() {
  _totalRoundNum = kRounds;
  // Collected once and kept for replays: the scenes are detached below, so a later search of the
  // screen could miss them. scenes_ keeps them alive while they have no parent.
  if (scenes_.empty())
    for (unsigned k = 1; k <= kRounds; ++k)
      if (auto scene = clip("effect" + std::to_string(k))) scenes_.push_back(scene);
  left_.clear();
  for (auto& scene : scenes_) {
    addScriptToEffect(scene);
    if (auto* parent = scene->parent()) parent->removeChild(scene);
    left_.push_back(scene);
  }
  shown_.reset();
  showPrompt();
}

void PracticeAUI::AbstractPracticeStart() {
  // The last round's scene is removed even when no other is left to follow it.
  if (shown_ && shown_->parent()) shown_->parent()->removeChild(shown_);
  if (left_.empty()) return;
  shown_ = pick(left_);
  _ui->addChild(shown_);
}

void PracticeAUI::AbstractClickEvent(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  const unsigned n = target ? numberIn(target->name(), 's') : 0;
  if (n < 1 || n > kRounds || !shown_) return;
  // Tapping "s3" gives n = 3, which is right only while "effect3" is shown.
  if (shown_->name() == "effect" + std::to_string(n)) right(shown_);
  else wrong(shown_);
}

// ---- B: spoken number ----------------------------------------------------------------------------

PracticeBUI::PracticeBUI() : SpokenNumberPractice(1, 1, "仔细听，选出数字对的贝壳。", false) {}

// ---- C: card and picture matching ----------------------------------------------------------------

PracticeCUI::PracticeCUI() : CountingPractice(1, 'C', "看看每幅图里有几样东西，点一点图片和对应的数字。") {}

void PracticeCUI::AbstractAdd() {
  queueArt();
  AbstractPractice::AbstractAdd();
}

void PracticeCUI::AbstractPracticeInit() {
  _totalRoundNum = kRounds;
  addScriptToEffect(clip("effect"));
  number_.reset();
  picture_.reset();
  auto frames = oneToFive();
  for (unsigned k = 1; k <= kRounds; ++k) {
    if (auto card = clip("tp" + std::to_string(k))) {
      // Undoes the lock judge puts on a matched picture, so that a replay can use the card again.
      card->setMouseChildren(true);
      if (auto tick = card->getChild<rt::MovieClip>("gouzi")) tick->gotoAndStop(1);
      light(card, false);
      card->gotoAndStop(pick(frames));
    }
    light(clip("sz" + std::to_string(k)), false);
  }
  showPrompt();
}

void PracticeCUI::AbstractPracticeStart() {
  auto frames = oneToFive();
  for (unsigned k = 1; k <= kRounds; ++k)
    if (auto card = clip("sz" + std::to_string(k))) card->gotoAndStop(pick(frames));
}

// The old card is darkened before the slot changes, so tapping the same card twice leaves it lit.
void PracticeCUI::select(std::shared_ptr<rt::MovieClip>& slot, const std::shared_ptr<rt::MovieClip>& card) {
  light(slot, false);
  slot = card;
  light(slot, true);
}

void PracticeCUI::AbstractClickEvent(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target || !target->parent()) return;
  // The button is what was tapped; its parent is the card to light and compare.
  auto card = std::dynamic_pointer_cast<rt::MovieClip>(target->parent()->shared_from_this());
  if (!card) return;
  const unsigned n = numberIn(target->name(), 's'), t = numberIn(target->name(), 't');
  if (n >= 1 && n <= kRounds) select(number_, card);
  else if (t >= 1 && t <= kRounds) select(picture_, card);
  else return;
  judge();
}

void PracticeCUI::judge() {
  if (!number_ || !picture_) return;
  const bool isRight = number_->currentFrame() == picture_->currentFrame();
  // Kept because picture_ is cleared before the result is shown, which lets the next tap start a
  // fresh pair.
  auto picture = picture_;
  light(number_, false);
  light(picture_, false);
  number_.reset();
  picture_.reset();
  if (isRight) {
    if (auto tick = picture->getChild<rt::MovieClip>("gouzi")) tick->gotoAndStop(2);
    picture->setMouseChildren(false);
    right(clip("effect"));
  } else {
    wrong(clip("effect"));
  }
}

}  // namespace course1
