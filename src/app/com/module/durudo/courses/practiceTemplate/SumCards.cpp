/*
 * Writes a random addition or subtraction onto the practice art and spreads its result and some
 * wrong numbers over the cards. `deal` fills the question and the cards in one pass and keeps
 * nothing, so the caller must remember which card holds the answer and pass the same name to
 * `isOnCard` when a button is clicked.
 */
#include "com/module/durudo/courses/practiceTemplate/SumCards.hpp"

#include <algorithm>
#include <vector>

#include "com/utility/Arithmetic.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/number_text.hpp"
#include "rt/display/text_field.hpp"

namespace {

// Depth first: a child's own name is tested before its subtree. A leaf casts to null, which ends
// the recursion.
std::shared_ptr<rt::TextField> findText(const std::shared_ptr<rt::DisplayObjectContainer>& in, const std::string& name) {
  if (!in) return nullptr;
  for (const auto& c : in->children()) {
    if (c->name() == name)
      if (auto t = std::dynamic_pointer_cast<rt::TextField>(c)) return t;
    if (auto t = findText(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c), name)) return t;
  }
  return nullptr;
}

void setCard(const std::shared_ptr<rt::DisplayObjectContainer>& cards, const std::string& card, double value) {
  auto clip = cards ? cards->getChild<rt::DisplayObjectContainer>(card) : nullptr;
  if (auto txt = clip ? clip->getChild<rt::TextField>("txt") : nullptr) {
    txt->setText(rt::numberText(value));
    txt->setMouseEnabled(false);  // a touch on the number reaches the card's button beneath
  }
}

}  // namespace

void SumCards::deal(const std::shared_ptr<rt::DisplayObjectContainer>& art,
                    const std::shared_ptr<rt::DisplayObjectContainer>& cards, const std::string& answerCard, int numMax,
                    int cardCount) {
  const Question q = Util::getRandom(1) == 0 ? Arithmetic::fun1(numMax, 0, true) : Arithmetic::fun2(numMax);
  if (auto tm = findText(art, "tm_txt"))
    tm->setText(rt::numberText(q[0]) + q.operator_.at(0) + rt::numberText(q[1]) + "=?");
  // The result is listed first, so a distractor equal to it is drawn again. With numMax 1 and
  // three cards, 0 and 1 are soon used up and the last card repeats one.
  std::vector<double> shown{q.result()};
  setCard(cards, answerCard, q.result());
  for (int k = 1; k <= cardCount; ++k) {
    const std::string card = "d" + std::to_string(k);
    if (card == answerCard) continue;
    double n = Util::getRandom(numMax);
    // A numMax with too few numbers for the cards: give up after a fair number of draws rather
    // than hang.
    for (int tries = 0; std::find(shown.begin(), shown.end(), n) != shown.end() && tries < 1000; ++tries)
      n = Util::getRandom(numMax);
    shown.push_back(n);
    setCard(cards, card, n);
  }
}

// Compares the direct parent alone: a button inside `d2` is right when `answerCard` is "d2".
bool SumCards::isOnCard(const rt::DisplayObject& button, const std::string& answerCard) {
  return button.parent() && button.parent()->name() == answerCard;
}
