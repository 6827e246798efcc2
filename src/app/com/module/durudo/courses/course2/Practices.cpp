/*
 * Runs three counting practices for the numbers 6 to 10. A compares the button number with the
 * frame of the fish clip, and B only configures the shared spoken number practice. C collects a
 * picture and a number card in either order, keeps them in picture_ and number_, and judges once
 * both are set.
 */
#include "com/module/durudo/courses/course2/Course.hpp"

namespace course2 {

namespace {
constexpr unsigned kRounds = 5;
constexpr unsigned kFirst = 6, kLast = 10;

// Frame 2 is the lit state and frame 1 the plain one; a null clip is skipped, so callers pass
// lookups unchecked.
void turn(const std::shared_ptr<rt::MovieClip>& mc, bool on) {
  if (mc) mc->gotoAndStop(on ? 2 : 1);
}
std::shared_ptr<rt::MovieClip> kuangOf(const std::shared_ptr<rt::MovieClip>& card) {
  return card ? card->getChild<rt::MovieClip>("kuang") : nullptr;
}
}  // namespace

// ---- A: counting scene ---------------------------------------------------------------------------

PracticeAUI::PracticeAUI() : CountingPractice(2, 'A', "数一数有几条小鱼，选出正确的数字。") {}

void PracticeAUI::AbstractAdd() {
  queueArt();
  AbstractPractice::AbstractAdd();
}

void PracticeAUI::AbstractPracticeInit() {
  _totalRoundNum = kRounds;
  _frames = oneToFive();
  addScriptToEffect(clip("effect"));
  showPrompt();
}

void PracticeAUI::AbstractPracticeStart() {
  if (_frames.empty()) return;
  if (auto fish = clip("fish")) fish->gotoAndStop(pick(_frames));
}

void PracticeAUI::AbstractClickEvent(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  const unsigned n = target ? numberIn(target->name(), 's') : 0;
  auto fish = clip("fish");
  // Ignores clicks that name no button from s1 to s5, so they do not count as wrong answers.
  if (n < 1 || n > kRounds || !fish) return;
  if (static_cast<int>(n) == fish->currentFrame()) right(clip("effect"));
  else wrong(clip("effect"));
}

// ---- B: spoken number ----------------------------------------------------------------------------

PracticeBUI::PracticeBUI() : SpokenNumberPractice(2, kFirst, "仔细听，选出石头上的数字。", true) {}

// ---- C: animals and number cards -----------------------------------------------------------------

PracticeCUI::PracticeCUI() : CountingPractice(2, 'C', "看看有几只小动物，点一点小动物和对应的数字。") {}

void PracticeCUI::AbstractAdd() {
  queueArt();
  AbstractPractice::AbstractAdd();
}

void PracticeCUI::AbstractPracticeInit() {
  _totalRoundNum = kRounds;
  addScriptToEffect(clip("effect"));
  // Clears a selection left half made, so that a new play cannot pair it with its first tap.
  number_.reset();
  picture_ = 0;
  for (unsigned n = kFirst; n <= kLast; ++n) {
    const std::string k = std::to_string(n);
    turn(clip("k" + k), false);
    turn(clip("g" + k), false);
    turn(kuangOf(clip("sz" + k)), false);
    // Undoes the disabling that judge does for each picture answered.
    if (auto picture = _ui->getChild<rt::InteractiveObject>("t" + k)) picture->setMouseEnabled(true);
  }
  showPrompt();
}

void PracticeCUI::AbstractPracticeStart() {
  // The list is local, so each round deals from all five frames again, while practice A uses up
  // one list over the whole play.
  auto frames = oneToFive();
  for (unsigned n = kFirst; n <= kLast; ++n)
    if (auto card = clip("sz" + std::to_string(n))) card->gotoAndStop(pick(frames));
}

void PracticeCUI::AbstractClickEvent(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const unsigned n = numberIn(target->name(), 's'), t = numberIn(target->name(), 't');
  if (n >= kFirst && n <= kLast && target->parent()) {
    // The old card is unlit before number_ is replaced, because afterwards nothing here refers to
    // it.
    turn(kuangOf(number_), false);
    // The button clicked sits inside the card, so its parent is kept: that clip holds the frame to
    // compare.
    number_ = std::dynamic_pointer_cast<rt::MovieClip>(target->parent()->shared_from_this());
    turn(kuangOf(number_), true);
  } else if (t >= kFirst && t <= kLast) {
    if (picture_) turn(clip("k" + std::to_string(picture_)), false);
    picture_ = t;
    turn(clip("k" + std::to_string(picture_)), true);
  } else {
    return;
  }
  judge();
}

void PracticeCUI::judge() {
  // Runs after each selection and waits until both halves are there.
  if (!number_ || !picture_) return;
  // The frame decides, not the card's name: a card on frame 3 shows 8 and matches picture 8.
  const bool isRight = static_cast<unsigned>(number_->currentFrame()) + 5 == picture_;
  // Taken before picture_ is cleared, as the tick and the button below still need the number.
  const std::string k = std::to_string(picture_);
  turn(kuangOf(number_), false);
  turn(clip("k" + k), false);
  // Both halves are dropped whatever the outcome, so the next try starts with a new card and a new
  // picture.
  number_.reset();
  picture_ = 0;
  if (isRight) {
    turn(clip("g" + k), true);
    // A solved picture takes no more clicks, so it cannot be answered again in a later round.
    if (auto picture = _ui->getChild<rt::InteractiveObject>("t" + k)) picture->setMouseEnabled(false);
    right(clip("effect"));
  } else {
    wrong(clip("effect"));
  }
}

}  // namespace course2
