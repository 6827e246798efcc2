#pragma once
// How a child answers the sums, money and sorting practices of courses 30 to 36: the things to
// drag into the box, then the elements to tap, read off the screen as it stands (the sum on
// screen worked out, the goods' price label keyed in, the "R" things of the scene dragged).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/module/durudo/courses/common/CardSumPractice.hpp"
#include "com/module/durudo/courses/course34/Course.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT13.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT14.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT15.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT16.hpp"
#include "courses/counting_answers.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"

namespace arithpttest {

using countingtest::named;
using Target = std::shared_ptr<rt::DisplayObject>;
using Ui = std::shared_ptr<rt::MovieClip>;

struct Answer {
  std::vector<Target> drops;  // into `kuang`, in this order
  std::vector<Target> taps;   // then these
};

// The value of the sum in `tm_txt` ("7-3=?"), or none while it shows none.
inline std::optional<int> sumOnScreen(const Ui& ui) {
  auto tm = named<rt::TextField>(ui, "tm_txt");
  if (!tm) return std::nullopt;
  const std::string& q = tm->text();
  const auto op = q.find_first_of("+-");
  if (op == std::string::npos || op == 0 || q.size() < op + 3) return std::nullopt;
  const int a = std::stoi(q.substr(0, op));
  const int b = std::stoi(q.substr(op + 1));
  return q[op] == '+' ? a + b : a - b;
}

// The cards `d1`, `d2`, ... that stand on the screen now (in `effects` only its current `effect`).
inline std::vector<std::shared_ptr<rt::MovieClip>> cardsOnScreen(const Ui& ui) {
  std::vector<std::shared_ptr<rt::MovieClip>> cards;
  for (int k = 1; k <= 4; ++k)
    if (auto c = named<rt::MovieClip>(ui, "d" + std::to_string(k))) cards.push_back(c);
  return cards;
}
inline std::string cardNumber(const std::shared_ptr<rt::MovieClip>& card) {
  auto txt = card ? card->getChild<rt::TextField>("txt") : nullptr;
  return txt ? txt->text() : std::string();
}

// The card with the result (right) or another one; tapped on its number.
inline Answer cards(const Ui& ui, bool right) {
  const auto result = sumOnScreen(ui);
  if (!result) return {};
  for (const auto& c : cardsOnScreen(ui))
    if ((cardNumber(c) == std::to_string(*result)) == right) return {{}, {c->getChild<rt::DisplayObject>("txt")}};
  return {};
}

// The goods' price, keyed in (or the next digit), then confirmed.
inline Answer price(const Ui& ui, bool right) {
  auto mc = named<rt::MovieClip>(ui, "mc");
  if (!mc || mc->currentLabel().empty()) return {};
  int digit = std::stoi(mc->currentLabel());
  if (!right) digit = (digit + 1) % 10;
  return {{}, {named(ui, "btn" + std::to_string(digit)), named(ui, "queding")}};
}

// The scene's "R" things into the box (and one other thing too, for a wrong answer), confirmed.
inline Answer drag(const Ui& ui, bool right) {
  auto mc = named<rt::MovieClip>(ui, "mc");
  if (!mc) return {};
  Answer a;
  Target other;
  for (int k = 0; k < mc->numChildren(); ++k) {
    auto c = mc->getChildAt(k);
    if (c->name().size() > 3 && c->name()[3] == 'R') a.drops.push_back(c);
    else if (!other) other = c;
  }
  if (!right && other) a.drops.push_back(other);
  a.taps.push_back(named(ui, "queding"));
  return a;
}

inline Answer pick(const Ui& ui, bool right) { return {{}, {named(ui, right ? "rightBtn" : "wrongBtn")}}; }

// The answer to `p` when it is one of these practices; none for any other.
inline std::optional<Answer> answerOf(const std::shared_ptr<AbstractPractice>& p, bool right) {
  auto ui = p ? p->uiClip() : nullptr;
  if (!ui) return std::nullopt;
  if (std::dynamic_pointer_cast<courses::CardSumPractice>(p) || std::dynamic_pointer_cast<AbstractPT13>(p) ||
      std::dynamic_pointer_cast<AbstractPT14>(p))
    return cards(ui, right);
  if (std::dynamic_pointer_cast<course34::PracticeCUI>(p)) return price(ui, right);
  if (std::dynamic_pointer_cast<AbstractPT16>(p)) return drag(ui, right);
  if (std::dynamic_pointer_cast<AbstractPT15>(p)) return pick(ui, right);
  return std::nullopt;
}

// Presses `thing` in its middle and moves it in steps until its middle lies on the box's, then
// lets go.
inline void dropInBox(rt::Stage& stage, const Target& thing, const Target& box) {
  if (!thing || !box) return;
  const rt::Rect from = thing->getBounds(&stage);
  const rt::Rect to = box->getBounds(&stage);
  const double x0 = from.x + from.width / 2, y0 = from.y + from.height / 2;
  const double x1 = to.x + to.width / 2, y1 = to.y + to.height / 2;
  stage.pointerDown(x0, y0);
  for (int step = 1; step <= 4; ++step) stage.pointerMove(x0 + (x1 - x0) * step / 4, y0 + (y1 - y0) * step / 4);
  stage.pointerUp(x1, y1);
}

// Carries out an answer on the stage: the drops, then each tap in the middle of its element.
inline void carryOut(rt::Stage& stage, const Ui& ui, const Answer& a) {
  for (const auto& d : a.drops) dropInBox(stage, d, named(ui, "kuang"));
  for (const auto& t : a.taps) {
    if (!t) continue;
    const rt::Rect b = t->getBounds(&stage);
    stage.pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    stage.pointerUp(b.x + b.width / 2, b.y + b.height / 2);
  }
}

}  // namespace arithpttest
