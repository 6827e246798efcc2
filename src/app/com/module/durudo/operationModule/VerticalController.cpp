/*
 * Draws the numbers of a column problem, works out the rows a child would write, lays out digit
 * boxes for them and checks the entries. initSet stores the settings, showTM draws operands and
 * passes them to layout, which asks rowsFor for the values and positions and returns a sprite. A
 * box click is passed on as a TXT_CLICK event of that sprite, and test() compares the boxes with
 * the values. It all lives in one static State, so there is one current problem. Call cleared()
 * before the next layout, because rows are appended to the old ones.
 */
#include "com/module/durudo/operationModule/VerticalController.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "com/event/UIEvent.hpp"
#include "com/module/durudo/operationModule/OperationType.hpp"
#include "com/module/durudo/operationModule/TextBox.hpp"
#include "com/module/durudo/operationModule/TextNum.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"

namespace {

// answers and boxes run in parallel, one entry for each written row from top to bottom. Within a
// row of boxes index 0 is the units digit, so 205 is held as 5, 0, 2. A shift is the number of
// columns a row is moved to the left.
struct State {
  std::string type = OperationType::TYPE_JIA;
  double max = 0;
  int addendNum = 2;
  double size = 35, spacing = 20;
  uint32_t color = 0;
  std::string font = "黑体";
  std::vector<long long> operands;
  std::vector<long long> answers;
  std::vector<std::vector<std::shared_ptr<TextBox>>> boxes;
  std::vector<int> shifts;
  std::shared_ptr<rt::Sprite> container;
};

State& state() {
  static State s;
  return s;
}

// Zero counts as one digit, so a result of 0 still gets a box.
int digitCount(long long n) {
  int d = 1;
  for (n = n < 0 ? -n : n; n >= 10; n /= 10) ++d;
  return d;
}

long long drawBelow(double max) { return static_cast<long long>(Util::roundHalfUp(rt::Loop::current().random() * max)); }

void onBoxClick(rt::Event& e) {
  e.stopPropagation();
  auto* box = dynamic_cast<TextBox*>(e.currentTarget());
  auto& s = state();
  if (!box || !s.container) return;
  const rt::Point end = box->localToGlobal({box->textWidth() + 10, 0});
  auto self = std::static_pointer_cast<rt::TextField>(box->self());
  // A shared pointer goes into the event, so a receiver can hold on to the box it will write into.
  auto keep = s.container;
  keep->dispatchEvent(UIEvent(VerticalController::TXT_CLICK, TxtClickData{end, self}));
}

// Adding and removing both build the listener here. The same owner and key make the two equal,
// which is what lets cleared() take it off again.
rt::Listener boxListener() { return rt::Listener::keyed(&state(), "txtClick", onBoxClick); }

}  // namespace

void VerticalController::initSet(const std::string& type, double max, double size, double spacing, int addendNum,
                                 uint32_t color, const std::string& font) {
  auto& s = state();
  s.type = type;
  // An infinite, negative or NaN limit becomes 0, which keeps the conversion to an integer in
  // drawBelow defined for those inputs.
  s.max = std::isfinite(max) && max > 0 ? max : 0;
  s.size = size;
  s.spacing = spacing;
  s.addendNum = std::max(2, addendNum);
  s.color = color;
  s.font = font;
}

const std::vector<long long>& VerticalController::answerRows() { return state().answers; }
const std::vector<std::vector<std::shared_ptr<TextBox>>>& VerticalController::boxRows() { return state().boxes; }
const std::vector<int>& VerticalController::shifts() { return state().shifts; }
const std::vector<long long>& VerticalController::operands() { return state().operands; }
const std::shared_ptr<rt::Sprite>& VerticalController::container() { return state().container; }
const std::string& VerticalController::type() { return state().type; }
double VerticalController::max() { return state().max; }
int VerticalController::addendNum() { return state().addendNum; }

std::vector<long long> VerticalController::drawOperands() {
  const auto& s = state();
  std::vector<long long> n;
  if (s.type == OperationType::TYPE_JIA) {
    for (int k = 0; k < s.addendNum; ++k) n.push_back(drawBelow(s.max));
  } else if (s.type == OperationType::TYPE_CHENG) {
    // No factor may be 0 or end in 0. Below 1 nothing else could be drawn, so 1 stands in.
    for (int k = 0; k < 2; ++k) {
      long long f = 1;
      // Ends because 1 can be drawn once max is at least 1. A limit of 20 can give 7 or 13 but not
      // 10 or 20.
      if (s.max >= 1) do f = drawBelow(s.max); while (f % 10 == 0);
      n.push_back(f);
    }
  } else if (s.type == OperationType::TYPE_CHU) {
    // Raised to 1 so that the division in rowsFor has no zero divisor.
    for (int k = 0; k < 2; ++k) n.push_back(std::max<long long>(1, drawBelow(s.max)));
  } else {
    for (int k = 0; k < 2; ++k) n.push_back(drawBelow(s.max));
  }
  return n;
}

VerticalController::Rows VerticalController::rowsFor(const std::string& type, const std::vector<long long>& o) {
  Rows r;
  if (type == OperationType::TYPE_JIA) {
    long long sum = 0;
    for (long long v : o) sum += v;
    r.answers = {sum};
  } else if (type == OperationType::TYPE_CHENG) {
    const long long a = o.at(0), b = o.at(1);
    int k = 0;
    // Takes the digits of b from the units up. For 34 × 205 this gives 170 at shift 0, skips the 0
    // but still counts its column, then gives 68 at shift 2. The total 6970 follows as the last
    // row, without a shift of its own.
    for (long long rest = b; rest > 0; rest /= 10, ++k) {
      const long long g = rest % 10;
      if (g == 0) continue;
      r.answers.push_back(g * a);
      r.shifts.push_back(k);
    }
    if (r.answers.size() > 1) {
      r.answers.push_back(a * b);
    } else {
      // One row is the product itself, written from the units column.
      r.answers = {a * b};
      r.shifts = {0};
    }
  } else if (type == OperationType::TYPE_CHU) {
    const long long a = o.at(0), b = o.at(1);
    const long long q = a / b;
    const std::string digitsA = std::to_string(a), digitsQ = std::to_string(q);
    const int m = static_cast<int>(digitsQ.size());
    auto add = [&](long long v, int shift) {
      r.answers.push_back(v);
      r.shifts.push_back(shift);
    };
    add(q, 0);
    // The first working value takes as many leading digits as the first quotient digit needs. For
    // 1234 ÷ 5 = 246 that is 4 - 3 + 1 = 2 digits, so work starts at 12.
    std::size_t next = digitsA.size() - static_cast<std::size_t>(m) + 1;
    long long work = std::stoll(digitsA.substr(0, next));
    int qi = 0;
    for (;;) {
      // A zero quotient digit writes no product row. 96 ÷ 4 gives the quotient 24, then 8 at shift
      // 1, 16 brought down, the product 16 and the remainder 0.
      const long long p = (digitsQ[static_cast<std::size_t>(qi)] - '0') * b;
      if (p != 0) add(p, m - 1 - qi);
      work %= b;
      if (qi == m - 1) {
        add(a % b, 0);
        break;
      }
      // Bring down digits until the working value holds the divisor or the digits run out.
      for (;;) {
        ++qi;
        work = work * 10 + (digitsA[next++] - '0');
        if (work >= b) {
          add(work, m - 1 - qi);
          break;
        }
        if (qi == m - 1) break;
      }
    }
  } else {
    r.answers = {std::max<long long>(0, o.at(0) - o.at(1))};
  }
  return r;
}

std::shared_ptr<rt::Sprite> VerticalController::showTM() { return layout(drawOperands()); }

std::shared_ptr<rt::Sprite> VerticalController::layout(std::vector<long long> o) {
  auto& s = state();
  const bool jia = s.type == OperationType::TYPE_JIA;
  const bool cheng = s.type == OperationType::TYPE_CHENG;
  const bool chu = s.type == OperationType::TYPE_CHU;
  // Missing operands are filled in and extra ones dropped, since the operations other than
  // addition use exactly two.
  if (!jia) o.resize(2, chu || cheng ? 1 : 0);
  if (o.size() < 2) o.resize(2, 0);
  if (chu)
    for (auto& v : o) v = std::max<long long>(1, v);
  // Addition puts the largest, and so the widest, number last, next to the sign. The others put
  // the larger first, which keeps a difference from going negative and a quotient from being 0.
  if (jia) std::sort(o.begin(), o.end());
  else std::sort(o.begin(), o.end(), std::greater<>());
  s.operands = o;
  const Rows rows = rowsFor(s.type, o);
  s.answers.insert(s.answers.end(), rows.answers.begin(), rows.answers.end());
  s.shifts.insert(s.shifts.end(), rows.shifts.begin(), rows.shifts.end());

  auto c = rt::make<rt::Sprite>();
  s.container = c;
  const double S = s.size, G = s.spacing;
  std::vector<std::shared_ptr<TextNum>> lines;
  for (long long v : o) lines.push_back(rt::make<TextNum>(S, G, std::to_string(v), s.color, s.font));
  const double chars = static_cast<double>(std::to_string(o[0]).size());
  // The average width of a digit without its letter spacing. With p, the pitch from one digit to
  // the next, it lets the boxes be placed under printed digits: a two-digit field 80 wide with
  // spacing 20 gives d 20 and p 40.
  const double d = (lines[0]->fieldWidth() - chars * G) / chars;
  const double p = G + d;
  auto& g = c->graphics();
  g.lineStyle(1, 0x000000);
  auto rule = [&](double x1, double x2, double y) {
    g.moveTo(x1, y);
    g.lineTo(x2, y);
  };
  auto sign = [&](const std::string& t, double x, double y) {
    auto line = rt::make<TextNum>(S, 0, t, s.color, s.font);
    line->setX(x);
    line->setY(y);
    c->addChild(line);
  };

  // R is the right edge from which columns are counted. Multiplication allows for the product as
  // well, which can have more digits than either factor.
  double R = 0;
  if (jia) R = lines.back()->fieldWidth() + 3 * G;
  else if (s.type == OperationType::TYPE_JIAN) R = lines[0]->fieldWidth() + 3 * G;
  else if (cheng) R = std::max(lines[0]->fieldWidth(), std::floor(digitCount(rows.answers.back()) * p)) + G;
  else R = lines[0]->fieldWidth() + lines[1]->fieldWidth();

  auto boxRow = [&](long long value, int shift, double y) {
    std::vector<std::shared_ptr<TextBox>> boxes;
    const int n = digitCount(value);
    for (int k = 1; k <= n; ++k) {
      // Centres a box on the digit column k + shift from the right. With S 35, d 18 and p 38, the
      // units box of a row shifted by 1 starts at R - 76 - 17.5 + 9 = R - 84.5.
      auto box = rt::make<TextBox>(R - (k + shift) * p - S / 2 + d / 2, y, S);
      box->setType(rt::TextFieldType::Dynamic);
      box->setSelectable(false);
      auto format = box->defaultTextFormat();
      // Replaces the centring set by TextBox, because onBoxClick measures the caret position from
      // the left edge of the text.
      format.align = rt::TextAlign::Left;
      box->setDefaultTextFormat(format);
      box->addEventListener(rt::events::kClick, boxListener());
      c->addChild(box);
      boxes.push_back(box);
    }
    s.boxes.push_back(std::move(boxes));
  };

  // Addition, subtraction and the final product have no shift entry and stand at the units column.
  auto shiftOf = [&](std::size_t k) { return k < rows.shifts.size() ? rows.shifts[k] : 0; };
  if (!chu) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      lines[i]->setX(R - lines[i]->fieldWidth());
      lines[i]->setY(static_cast<double>(i) * (lines[i]->fieldHeight() + 10));
      c->addChild(lines[i]);
    }
    const auto& last = lines.back();
    const double lastBottom = last->y() + last->fieldHeight();
    if (!cheng) {
      const auto& widest = jia ? lines.back() : lines.front();
      sign(jia ? "+" : "-", widest->x() - p, last->y());
      rule(0, R, lastBottom + 10);
      boxRow(rows.answers[0], 0, lastBottom + 20);
    } else {
      sign("\u00D7", lines[0]->x() - p, last->y());
      const double ruleY = lastBottom + 10;
      rule(R - (lines[0]->fieldWidth() + G + 2 * d), R, ruleY);
      // The last row is the total and goes below a second rule; the rows before it are the partial
      // products.
      if (rows.answers.size() > 1) {
        double y = ruleY + 10;
        for (std::size_t k = 0; k + 1 < rows.answers.size(); ++k) {
          if (k > 0) y += S + 10;
          boxRow(rows.answers[k], shiftOf(k), y);
        }
        const double second = y + S + 10;
        rule(0, R, second);
        boxRow(rows.answers.back(), 0, second + 10);
      } else {
        boxRow(rows.answers[0], 0, ruleY + 10);
      }
    }
  } else {
    // The quotient stands above the bar, with the divisor left of the bracket and the dividend
    // inside it.
    boxRow(rows.answers[0], 0, 0);
    const double y1 = S + 10;
    const double x0 = lines[1]->fieldWidth() - G / 2;
    rule(x0, R, y1);
    g.moveTo(x0, y1);
    g.curveTo(x0, (y1 + S + 10) * 2 / 3, x0 - 5, y1 + S + 10);
    lines[1]->setX(0);
    lines[1]->setY(y1 + 10);
    lines[0]->setX(lines[1]->fieldWidth());
    lines[0]->setY(y1 + 10);
    c->addChild(lines[1]);
    c->addChild(lines[0]);
    double y = y1 + S + 20;
    for (std::size_t k = 1; k < rows.answers.size(); ++k) {
      boxRow(rows.answers[k], shiftOf(k), y);
      y += S + 10;
      // After the quotient, products stand at odd positions and working values or the remainder at
      // even ones. The rule therefore falls under a product: for 96 ÷ 4, under 8 and under the
      // second 16.
      if (k % 2 == 1 && k + 1 < rows.answers.size()) {
        rule(x0, R, y);
        y += 10;
      }
    }
  }
  return c;
}

// Empties the rows but keeps the settings from initSet, so showTM can follow directly. Listeners
// are taken off because a box may still be held by whoever received its click.
void VerticalController::cleared() {
  auto& s = state();
  if (s.container) {
    if (auto* parent = s.container->parent()) parent->removeChild(s.container.get());
    s.container.reset();
  }
  for (auto& boxes : s.boxes)
    for (auto& box : boxes) box->removeEventListener(rt::events::kClick, boxListener());
  s.answers.clear();
  s.boxes.clear();
  s.shifts.clear();
  s.operands.clear();
}

bool VerticalController::test() {
  const auto& s = state();
  // Without a laid-out problem there is nothing to get right, so the result is false.
  if (s.answers.empty() || s.boxes.size() != s.answers.size()) return false;
  for (std::size_t r = 0; r < s.answers.size(); ++r) {
    long long value = 0;
    // Reads from the highest digit down: boxes holding 5, 0, 2 give 2, 20, 205. One empty box
    // fails the whole problem.
    for (auto it = s.boxes[r].rbegin(); it != s.boxes[r].rend(); ++it) {
      const std::string t = (*it)->text();
      if (t.empty() || !TextBox::isValid(t)) return false;
      value = value * 10 + (t[0] - '0');
    }
    if (value != s.answers[r]) return false;
  }
  return true;
}
