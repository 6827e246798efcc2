/*
 * Builds a random expression top-down from its answer: a node picks an operator, splits its answer
 * into two operands, and may hand either one to a child node as that child's answer. The draw step
 * must fix the written glyph, running value and bracket flag before the children are made, because
 * they read the first two through their parent and constraint pointers. The constraint node is the
 * one whose operator stands right before a node's leftmost operand: the parent for a right child,
 * the inherited node for a left child. The text is then read off the finished tree.
 */
#include "com/utility/MixedFormula.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "rt/core/loop.hpp"
#include "rt/core/number_text.hpp"

namespace {

double roundHalfUp(double x) { return std::floor(x + 0.5); }
double random01() { return rt::Loop::current().random(); }
int toss() { return static_cast<int>(roundHalfUp(random01())); }

// From lo to hi inclusive; the two ends half as likely as each value between.
double drawBetween(double lo, double hi) {
  // Both ends must be whole numbers, or rounding could land outside the range.
  if (!(lo <= hi))  // also catches a missing running value (NaN)
    throw std::logic_error("MixedFormula: empty range " + rt::numberText(lo) + ".." + rt::numberText(hi));
  return roundHalfUp(random01() * (hi - lo) + lo);
}

// Returns a reference into the caller's list, so the list must outlive its use. A single candidate
// gives index 0.
template <class T>
const T& pick(const std::vector<T>& candidates) {
  if (candidates.empty()) throw std::logic_error("MixedFormula: no candidate operands");
  const auto i = static_cast<size_t>(roundHalfUp(random01() * static_cast<double>(candidates.size() - 1)));
  return candidates[i];
}

bool contains(const std::vector<std::string>& list, const std::string& glyph) {
  return std::find(list.begin(), list.end(), glyph) != list.end();
}

struct Pair {
  double left, right;
};

}  // namespace

MixedFormula::Options& MixedFormula::options() {
  static Options opts;
  return opts;
}

void MixedFormula::setOption(double maxNum, std::vector<std::string> jjOpers, std::vector<std::string> ccOpers,
                             bool brackets) {
  if (!std::isfinite(maxNum)) throw std::invalid_argument("MixedFormula::setOption: largest number must be finite");
  // Both glyph lists are checked before anything is stored, so a rejected call leaves the earlier
  // options in force.
  for (const auto& g : jjOpers)
    if (g != POER_PLUS && g != POER_MINUS)
      throw std::invalid_argument("MixedFormula::setOption: \"" + g + "\" is not an addition glyph");
  for (const auto& g : ccOpers)
    if (g != POER_MULT && g != POER_DIVI)
      throw std::invalid_argument("MixedFormula::setOption: \"" + g + "\" is not a multiplication glyph");
  Options& o = options();
  o.set = true;
  // Formulas are whole numbers: a fractional bound would let a rounded draw pass it.
  o.maxNum = std::max(1.0, std::floor(maxNum));
  o.jjOpers = std::move(jjOpers);
  o.ccOpers = std::move(ccOpers);
  o.brackets = brackets;
}

MixedFormula::MixedFormula(double answer, int stepNum, MixedFormula* constraintNode, MixedFormula* parentNode)
    : _answer(answer),
      _parentNode(parentNode),
      _constraintNode(constraintNode),
      _constraint(std::numeric_limits<double>::quiet_NaN()),
      _stepNum(std::max(1, stepNum)) {
  // Only the root is checked; children get answers that their parent's draw step produced. A NaN
  // answer fails the comparisons below and is rejected too.
  if (!parentNode) {
    const Options& o = options();
    if (!o.set) throw std::logic_error("MixedFormula: setOption must be called before building a formula");
    if (o.jjOpers.empty() && o.ccOpers.empty())
      throw std::logic_error("MixedFormula: the options allow no operator, so no formula exists");
    if (!(answer >= 0 && answer <= o.maxNum && answer == std::floor(answer)))
      throw std::invalid_argument("MixedFormula: answer " + rt::numberText(answer) +
                                  " is not a whole number from 0 to " + rt::numberText(o.maxNum));
  }
  build();
}

MixedFormula::~MixedFormula() = default;

bool MixedFormula::precededBy(const std::string& glyph) const {
  return _constraintNode && _constraintNode->_operator == glyph;
}

// Looks at the parent's written glyph, which may differ from the one it first picked.
bool MixedFormula::parentIsMultiplicative() const {
  return _parentNode && (_parentNode->_operator == POER_MULT || _parentNode->_operator == POER_DIVI);
}

// NaN stands for no running value; drawBetween refuses it as a limit.
double MixedFormula::precedingConstraint() const {
  return _constraintNode ? _constraintNode->_constraint : std::numeric_limits<double>::quiet_NaN();
}

void MixedFormula::build() {
  const Options& o = options();

  // Without brackets, a node with more than one operator takes "+" or "-" whenever one is
  // allowed, so "×" and "÷" stay in the leaves and never need brackets.
  std::vector<std::string> glyphs;
  if (o.brackets || _stepNum == 1) {
    glyphs = o.jjOpers;
    glyphs.insert(glyphs.end(), o.ccOpers.begin(), o.ccOpers.end());
  } else {
    glyphs = o.jjOpers.empty() ? o.ccOpers : o.jjOpers;
  }
  _operator = pick(glyphs);
  // Chosen once per node, so that a draw step that falls back on another one reaches the same
  // choice between brackets and inverted signs.
  pro_ = toss();

  if (_operator == POER_PLUS) drawSum();
  else if (_operator == POER_MINUS) drawDifference();
  else if (_operator == POER_MULT) drawProduct();
  else drawQuotient();

  const int rest = _stepNum - 1;
  if (rest == 0) return;
  // The remaining operators are shared out so that the counts add up to rest: 3 becomes 2 and 1,
  // while 1 becomes 1 and 0, which leaves one side a plain number.
  int leftCount = (rest + 1) / 2;
  int rightCount = rest / 2;
  if (toss() == 1) std::swap(leftCount, rightCount);
  // A bracketed node starts afresh: nothing stands before its left operand inside the bracket.
  if (_thisBrackets) _constraintNode = nullptr;
  if (leftCount > 0) _leftNode = std::make_unique<MixedFormula>(_leftNum, leftCount, _constraintNode, this);
  if (rightCount > 0) _rightNode = std::make_unique<MixedFormula>(_rightNum, rightCount, this, this);
}

void MixedFormula::drawSum() {
  _operator = POER_PLUS;
  _leftNum = drawBetween(0, _answer);
  _rightNum = _answer - _leftNum;
  // No check for a "×" or "÷" parent is needed here: without brackets such a node has children
  // only if "+" and "-" are not allowed at all.
  if (!options().brackets) {
    if (precededBy(POER_MINUS)) _operator = POER_MINUS;  // x-(l+r) is x-l-r
  } else if (parentIsMultiplicative()) {
    _thisBrackets = true;
  } else if (precededBy(POER_MINUS)) {
    if (pro_ == 1) _thisBrackets = true;
    else _operator = POER_MINUS;
  }
  // Running value left for the right operand: 15-(4+3) written 15-4-3 stores 15-4=11.
  if (_operator == POER_MINUS) _constraint = precedingConstraint() - _leftNum;
}

void MixedFormula::drawDifference() {
  const Options& o = options();
  // Behind a "-": x-(l-r) is written x-l+r, with l at most the running value so x-l stays >= 0.
  auto invertedBehindMinus = [&] {
    if (!contains(o.jjOpers, POER_PLUS)) {
      drawSum();  // written with "-" too
      return true;
    }
    // With running value 10 and answer 4, l=9 gives r=5, and 10-9+5 equals 10-4.
    _leftNum = drawBetween(_answer, precedingConstraint());
    _operator = POER_PLUS;
    return false;
  };

  _operator = POER_MINUS;
  if (!o.brackets) {
    if (precededBy(POER_MINUS)) {
      if (invertedBehindMinus()) return;
    } else {
      _leftNum = drawBetween(_answer, o.maxNum);
    }
  } else if (parentIsMultiplicative()) {
    _leftNum = drawBetween(_answer, o.maxNum);
    _thisBrackets = true;
  } else if (precededBy(POER_MINUS)) {
    if (pro_ == 1) {
      _leftNum = drawBetween(_answer, o.maxNum);
      _thisBrackets = true;
    } else if (invertedBehindMinus()) {
      return;
    }
  } else {
    _leftNum = drawBetween(_answer, o.maxNum);
  }
  // Every path that gets here drew l at or above the answer, so r is 0 or more: answer 7 with l=12
  // gives 12-7=5.
  _rightNum = _leftNum - _answer;
  if (_operator == POER_MINUS) _constraint = _leftNum;
}

void MixedFormula::drawProduct() {
  const Options& o = options();
  _operator = POER_MULT;
  std::vector<Pair> candidates;
  const double kMax = std::min(9.0, o.maxNum);
  // k=1 divides any whole answer, so there is a candidate even for a prime. For answer 0 each k
  // fits, with 0 on the right.
  for (double k = 1; k <= kMax; ++k)
    if (std::fmod(_answer, k) == 0) candidates.push_back({k, _answer / k});
  const Pair chosen = pick(candidates);
  _leftNum = chosen.left;
  _rightNum = chosen.right;
  if (precededBy(POER_DIVI)) {
    // x÷(l×r) is x÷l÷r
    if (o.brackets && pro_ == 1) _thisBrackets = true;
    else _operator = POER_DIVI;
  }
  // 24÷(2×3) written 24÷2÷3 stores 24÷2=12 for whatever follows the second "÷".
  if (_operator == POER_DIVI) _constraint = precedingConstraint() / _leftNum;
}

void MixedFormula::drawQuotient() {
  const Options& o = options();
  _operator = POER_DIVI;
  const double kMax = std::min(9.0, o.maxNum);
  auto quotientsUpTo = [&](double cap) {
    std::vector<Pair> pairs;
    // Builds the dividend from the answer so the division is exact: answer 3 gives 3÷1, 6÷2, 9÷3
    // and so on up to the cap.
    for (double k = 1; k <= kMax && _answer * k <= cap; ++k) pairs.push_back({_answer * k, k});
    return pairs;
  };

  std::vector<Pair> candidates;
  if (!precededBy(POER_DIVI)) {
    candidates = quotientsUpTo(o.maxNum);
  } else if (o.brackets && pro_ == 1) {
    candidates = quotientsUpTo(o.maxNum);
    _thisBrackets = true;
  } else {
    // Without "×" the inverted form cannot be written, so the operand is split as a product
    // instead, giving x÷l÷r.
    if (!contains(o.ccOpers, POER_MULT)) {
      drawProduct();  // written with "÷"
      return;
    }
    // x÷(l÷r) is written x÷l×r: l must divide the running value x.
    const double c = precedingConstraint();
    // For c=24 and answer 3, the left numbers 3, 6, 12 and 24 pass but 9 does not; 24÷6×2 equals
    // 24÷3. A running value of 0 is divisible by any l, so the largest number is the cap instead.
    for (const Pair& p : quotientsUpTo(c == 0 ? o.maxNum : c))
      if (p.left != 0 && std::fmod(c, p.left) == 0) candidates.push_back(p);
    _operator = POER_MULT;
  }
  const Pair chosen = pick(candidates);
  _leftNum = chosen.left;
  _rightNum = chosen.right;
  if (_operator == POER_DIVI) _constraint = _leftNum;
}

// A child's text takes the place of the operand number it was built from, and brackets enclose the
// node's whole text.
std::string MixedFormula::getFormula() const {
  std::string text;
  if (_thisBrackets) text += "(";
  text += _leftNode ? _leftNode->getFormula() : rt::numberText(_leftNum);
  text += _operator;
  text += _rightNode ? _rightNode->getFormula() : rt::numberText(_rightNum);
  if (_thisBrackets) text += ")";
  return text;
}
