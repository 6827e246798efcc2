/*
 * Runs a four-round sum practice in which each round first settles the name of the answer card,
 * then has SumCards deal the cards, and a click is judged against that same name. The two layouts
 * share this path and differ in where the cards and the effect clip sit and in whether the answer
 * is drawn at random or read from a frame label.
 */
#include "com/module/durudo/courses/common/CardSumPractice.hpp"

#include "com/module/durudo/courses/common/SumPractice.hpp"
#include "com/module/durudo/courses/practiceTemplate/SumCards.hpp"
#include "com/utility/Util.hpp"

namespace courses {

CardSumPractice::CardSumPractice(unsigned course, char slot, int cardCount, Cards where, int max)
    : course_(course), slot_(slot), cardCount_(cardCount), where_(where), max_(max) {}

void CardSumPractice::AbstractAdd() {
  queue(practiceArt(course_, slot_, ArtRoot::Remote), Mark::UI_ID, practiceInfo(slot_));
  queue(courses::promptSound(course_, "tip.mp3"), "$tipSound", kPromptInfo);
  AbstractPractice::AbstractAdd();
}

void CardSumPractice::AbstractPracticeInit() {
  _totalRoundNum = 4;
  // On the art one effect clip serves the whole play, so it is scripted once; inside `effects` the
  // clip is looked up and scripted again each round.
  if (where_ == Cards::OnArt) addScriptToEffect(artClip("effect"));
  else _frames = oneTo(4);
  showFixedPrompt(kPrompt, "$tipSound");
}

void CardSumPractice::AbstractPracticeStart() {
  std::shared_ptr<rt::DisplayObjectContainer> cards = _ui;
  if (where_ == Cards::OnArt) {
    // round(random x (n - 1) + 1): with three cards the middle one is the answer half the time.
    answerCard_ = "d" + std::to_string(static_cast<int>(Util::getRandom(cardCount_, 1)));
  } else {
    auto effects = artClip("effects");
    if (!effects || _frames.empty()) return;
    // The jump comes first because the label and the inner clip are read from the frame now
    // showing.
    effects->gotoAndStop(takeAt(_frames, drawPosition(_frames.size())));
    answerCard_ = effects->currentLabel();
    auto effect = effects->getChild<rt::MovieClip>("effect");
    addScriptToEffect(effect);
    cards = effect;
  }
  SumCards::deal(_ui, cards, answerCard_, max_, cardCount_);
}

void CardSumPractice::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  // A touch on anything but a button is ignored and counts as neither right nor wrong.
  if (!isButton(d)) return;
  SumCards::isOnCard(*d, answerCard_) ? right(effectClip()) : wrong(effectClip());
}

std::shared_ptr<rt::MovieClip> CardSumPractice::effectClip() const {
  if (where_ == Cards::OnArt) return artClip("effect");
  auto effects = artClip("effects");
  return effects ? effects->getChild<rt::MovieClip>("effect") : nullptr;
}

}  // namespace courses
