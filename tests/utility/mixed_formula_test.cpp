/*
 * Tests the formulas MixedFormula builds by reading their text back with an independent parser and
 * comparing value, operator count and running results with what was asked for. One group sweeps
 * many option sets with seeded random answers, another searches for rare shapes until they turn
 * up, and a third scripts the random draws so that an exact text can be expected. The options are
 * set through a static call and apply to the formulas built afterwards, so each test sets them
 * before it constructs a formula. The last test covers refused options and arguments.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/utility/MixedFormula.hpp"
#include "rt/core/loop.hpp"
#include "scripted_random.hpp"

namespace {

using testutil::drawOf;
using testutil::ScriptedRandom;
using testutil::tossOf;

// The multiply and divide signs take two bytes each in UTF-8 while plus and minus take one, so
// code that steps over an operator must use the token's length.
const std::string kPlus = "+", kMinus = "-", kTimes = "\u00D7", kDivide = "\u00F7";

// Reads a formula text the way a child does: brackets first, "×" "÷" before "+" "-", otherwise
// left to right; notes every step that is negative, not whole or an inexact division.
class FormulaReader {
 public:
  struct Result {
    double value = 0;
    bool stepsValid = true;
    int operators = 0;
    int brackets = 0;
    double largestLiteral = 0;
    std::vector<std::string> glyphs;
  };

  // Returns nullopt for text that does not parse, but a text that parses with a bad running result
  // still yields a value, with stepsValid set to false. The reader writes into the local result
  // through a pointer, so its counts are complete only once expression() has returned.
  static std::optional<Result> read(const std::string& text) {
    FormulaReader r(text);
    Result res;
    r.res_ = &res;
    const auto v = r.expression();
    // Without the position check, a text such as "1+2)" would pass, because expression() simply
    // stops at the first character it cannot use.
    if (!v || r.pos_ != text.size()) return std::nullopt;
    res.value = *v;
    return res;
  }

 private:
  explicit FormulaReader(const std::string& t) : text_(t) {}

  bool take(const std::string& token) {
    if (text_.compare(pos_, token.size(), token) != 0) return false;
    pos_ += token.size();
    return true;
  }
  // Called after each operator with the running result, so 3-5+4 is marked invalid at -2 even
  // though it ends at 2.
  void step(double v) {
    if (v < 0 || v != std::floor(v) || !std::isfinite(v)) res_->stepsValid = false;
  }
  void glyph(const std::string& g) {
    res_->operators++;
    res_->glyphs.push_back(g);
  }

  // Looping instead of recursing on the right side gives left-to-right grouping: 15-12+2 reads as
  // 3+2 = 5, not as 15-14.
  std::optional<double> expression() {
    auto left = term();
    if (!left) return std::nullopt;
    for (;;) {
      if (take(kPlus)) {
        glyph(kPlus);
        auto right = term();
        if (!right) return std::nullopt;
        *left += *right;
      } else if (take(kMinus)) {
        glyph(kMinus);
        auto right = term();
        if (!right) return std::nullopt;
        *left -= *right;
      } else {
        return left;
      }
      step(*left);
    }
  }

  // Binds tighter than expression() because it consumes its whole run of factors before returning.
  // 18÷6×2 goes 3, then 6.
  std::optional<double> term() {
    auto left = factor();
    if (!left) return std::nullopt;
    for (;;) {
      if (take(kTimes)) {
        glyph(kTimes);
        auto right = factor();
        if (!right) return std::nullopt;
        *left *= *right;
      } else if (take(kDivide)) {
        glyph(kDivide);
        auto right = factor();
        if (!right) return std::nullopt;
        // A zero divisor makes the whole text unreadable, so no infinity or NaN reaches the later
        // steps.
        if (*right == 0) return std::nullopt;
        *left /= *right;
      } else {
        return left;
      }
      step(*left);
    }
  }

  std::optional<double> factor() {
    // Recursing into expression() lets brackets nest and restarts precedence inside them; a
    // missing closing bracket fails the whole read.
    if (take("(")) {
      res_->brackets++;
      auto v = expression();
      if (!v || !take(")")) return std::nullopt;
      return v;
    }
    size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    if (start == pos_) return std::nullopt;
    if (pos_ - start > 1 && text_[start] == '0') return std::nullopt;  // no leading zeros
    const double v = std::stod(text_.substr(start, pos_ - start));
    res_->largestLiteral = std::max(res_->largestLiteral, v);
    return v;
  }

  // Refers to the caller's string without copying it, which holds because the reader lives only
  // inside read().
  const std::string& text_;
  size_t pos_ = 0;
  Result* res_ = nullptr;
};

// Numbers joined by `glyph` only, e.g. "7-2-1" for ('-', 3).
bool isChainOf(const std::string& text, char glyph, int numbers) {
  int seen = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
    if (pos == start) return false;
    ++seen;
    if (pos == text.size()) break;
    // A glyph must be followed by another number, so "7-2-" is refused here instead of counting as
    // a chain of two.
    if (text[pos] != glyph || pos + 1 == text.size()) return false;
    ++pos;
  }
  return seen == numbers;
}

// True only if the bracket opened first closes at the very last character. "(1+2)-(3+4)" gives
// false, since the depth is back at 0 after the first group.
bool wrappedWhole(const std::string& text) {
  if (text.empty() || text.front() != '(') return false;
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return i == text.size() - 1;
  }
  return false;
}

// Holds the arguments of setOption in their order: jj carries the plus and minus signs, cc the
// times and divide signs.
struct OptionSet {
  double max;
  std::vector<std::string> jj, cc;
  bool brackets;
};

std::string describe(const OptionSet& o, double answer, int steps) {
  std::string s = "max " + std::to_string(o.max) + " jj[";
  for (auto& g : o.jj) s += g;
  s += "] cc[";
  for (auto& g : o.cc) s += g;
  return s + "] brackets " + (o.brackets ? "on" : "off") + " answer " + std::to_string(answer) + " steps " +
         std::to_string(steps);
}

TEST(MixedFormulaProperties, EveryFormulaReadsBackAsItsAnswerWithWholeSteps) {
  rt::Loop loop;
  // A fixed seed repeats the same answers on each run, so a failing combination can be reproduced.
  loop.seedRandom(20240601);
  const std::vector<std::vector<std::string>> jjSets = {{}, {kPlus}, {kMinus}, {kPlus, kMinus}, {kMinus, kPlus}};
  const std::vector<std::vector<std::string>> ccSets = {{}, {kTimes}, {kDivide}, {kTimes, kDivide}, {kDivide, kTimes}};
  int built = 0;
  for (double max : {1.0, 2.0, 9.0, 20.0, 50.0, 100.0, 1000.0}) {
    for (const auto& jj : jjSets) {
      for (const auto& cc : ccSets) {
        if (jj.empty() && cc.empty()) continue;
        for (bool brackets : {false, true}) {
          const OptionSet o{max, jj, cc, brackets};
          MixedFormula::setOption(o.max, o.jj, o.cc, o.brackets);
          for (int steps = 1; steps <= 5; ++steps) {
            for (int n = 0; n < 12; ++n) {
              // The first two rounds force the limits 0 and max, which random picks could miss;
              // the others take a whole number from 0 to max, both included.
              const double answer = n == 0 ? 0 : n == 1 ? max : std::floor(loop.random() * (max + 1));
              const MixedFormula f(answer, steps);
              const std::string text = f.getFormula();
              SCOPED_TRACE(describe(o, answer, steps) + ": " + text);
              const auto read = FormulaReader::read(text);
              // Has to be an ASSERT, because the lines below dereference the optional.
              ASSERT_TRUE(read.has_value()) << "unreadable";
              EXPECT_EQ(read->value, answer);
              EXPECT_EQ(f.answer(), answer);
              EXPECT_TRUE(read->stepsValid);
              EXPECT_EQ(read->operators, steps);
              // The limit applies to the written numbers only; running products may exceed it.
              EXPECT_LE(read->largestLiteral, max);
              if (!brackets) {
                EXPECT_EQ(read->brackets, 0);
              }
              EXPECT_FALSE(wrappedWhole(text));
              for (const auto& g : read->glyphs) {
                const bool allowed = std::find(jj.begin(), jj.end(), g) != jj.end() ||
                                     std::find(cc.begin(), cc.end(), g) != cc.end();
                EXPECT_TRUE(allowed) << g;
              }
              ++built;
              // Stops the sweep at the first bad formula, so one fault does not flood the output
              // with thousands of repeats.
              if (::testing::Test::HasFailure()) return;
            }
          }
        }
      }
    }
  }
  // Guards against a sweep that silently skips its work. The full count is 7 maxima × 24 sign sets
  // × 2 bracket settings × 5 step counts × 12 rounds = 20160.
  EXPECT_GT(built, 10000);
}

TEST(MixedFormulaProperties, BracketsAndInvertedSignsDoAppear) {
  rt::Loop loop;
  loop.seedRandom(99);
  bool sawBrackets = false, sawInvertedPlus = false, sawLargeIntermediate = false;
  MixedFormula::setOption(20, {kPlus, kMinus}, {}, true);
  for (int i = 0; i < 500 && !sawBrackets; ++i)
    sawBrackets = MixedFormula(std::floor(loop.random() * 21), 3).getFormula().find('(') != std::string::npos;
  // With minus as the only sign and brackets off, two operators can only give a plain chain of
  // three numbers.
  MixedFormula::setOption(20, {kMinus}, {}, false);
  for (int i = 0; i < 200; ++i) {
    const std::string text = MixedFormula(std::floor(loop.random() * 21), 2).getFormula();
    EXPECT_TRUE(isChainOf(text, '-', 3)) << text;
  }
  MixedFormula::setOption(20, {kPlus, kMinus}, {}, false);
  for (int i = 0; i < 500 && !sawInvertedPlus; ++i) {
    MixedFormula f(std::floor(loop.random() * 21), 2);
    // a difference written behind "-" turns into "+": x-l+r
    sawInvertedPlus = f.operator_() == kMinus && f.rightNode() && f.rightNode()->operator_() == kPlus;
  }
  // A product such as 60×4÷8 ends at 30 but passes 240 on the way, which is the case searched for
  // here.
  MixedFormula::setOption(100, {}, {kTimes, kDivide}, false);
  for (int i = 0; i < 2000 && !sawLargeIntermediate; ++i) {
    const std::string text = MixedFormula(std::floor(loop.random() * 101), 4).getFormula();
    // read left to right, a running product can pass the largest number
    double running = 0;
    size_t pos = 0;
    std::string op;
    while (pos < text.size()) {
      size_t end = pos;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      const double v = std::stod(text.substr(pos, end - pos));
      running = op.empty() ? v : op == kTimes ? running * v : running / v;
      if (running > 100) sawLargeIntermediate = true;
      if (end >= text.size()) break;
      // Takes two bytes, the length of either sign allowed here; a one-byte sign would need a
      // different step.
      op = text.substr(end, 2);
      pos = end + 2;
    }
  }
  EXPECT_TRUE(sawBrackets);
  EXPECT_TRUE(sawInvertedPlus);
  EXPECT_TRUE(sawLargeIntermediate);
}

struct ScriptedFormula : ::testing::Test {
  rt::Loop loop;
  // Declared after the loop because it is constructed from it; members are initialised in
  // declaration order.
  ScriptedRandom rnd{loop};
  std::string build(double answer, int steps, std::vector<double> draws) {
    rnd.script(std::move(draws));
    const MixedFormula f(answer, steps);
    // A leftover draw means the formula asked for fewer random numbers than scripted, so the
    // expected text would rest on a different sequence of choices.
    EXPECT_TRUE(rnd.allUsed()) << "used " << rnd.used();
    EXPECT_EQ(f.answer(), answer);
    return f.getFormula();
  }
};

TEST_F(ScriptedFormula, AnswerZeroWithEachOperator) {
  // With a single sign on offer the operator draw is still consumed, hence the leading 0.0 in each
  // script. The factor draw counts from 0 while the factor counts from 1: 6 gives 7, and 2 gives
  // 3.
  MixedFormula::setOption(20, {}, {kTimes}, false);
  EXPECT_EQ(build(0, 1, {0.0, tossOf(false), drawOf(6, 0, 8)}), "7\u00D70");
  MixedFormula::setOption(20, {}, {kDivide}, false);
  EXPECT_EQ(build(0, 1, {0.0, tossOf(false), drawOf(2, 0, 8)}), "0\u00F73");
  MixedFormula::setOption(20, {kPlus}, {}, false);
  EXPECT_EQ(build(0, 1, {0.0, tossOf(false), 0.3}), "0+0");
}

TEST_F(ScriptedFormula, SumBehindMinusIsWrittenWithMinus) {
  // Signs are picked in list order, so tossOf(true) takes minus and 0.0 takes plus. In the first
  // script 0.4 over the eleven values 0 to 10 gives floor(4.4) = 4, hence 4+6.
  MixedFormula::setOption(20, {kPlus, kMinus}, {}, false);
  // root "-": 15-10; the second operator goes right: 10 = 4+6 written 15-4-6
  EXPECT_EQ(build(5, 2, {tossOf(true), tossOf(false), drawOf(15, 5, 20), tossOf(true), 0.0, tossOf(false), 0.4}),
            "15-4-6");
  // the right part a difference: drawn from 10 to the running value 15, written 15-12+2
  EXPECT_EQ(build(5, 2,
                  {tossOf(true), tossOf(false), drawOf(15, 5, 20), tossOf(true), tossOf(true), tossOf(false),
                   drawOf(12, 10, 15)}),
            "15-12+2");
}

TEST_F(ScriptedFormula, OnlyMinusTurnsAnInnerDifferenceIntoASum) {
  MixedFormula::setOption(20, {kMinus}, {}, false);
  // The root is 18-15. Its right part 15 is split as the sum 5+10, and behind the minus that sum
  // is written as -5-10, so the plus sign that is not on offer never appears.
  EXPECT_EQ(build(3, 2, {0.0, tossOf(false), drawOf(18, 3, 20), tossOf(true), 0.0, tossOf(false), drawOf(5, 0, 15)}),
            "18-5-10");
}

TEST_F(ScriptedFormula, SumUnderADivisionIsBracketed) {
  // Brackets must be on here: 5+9÷2 without them would divide only the 9.
  MixedFormula::setOption(100, {kPlus}, {kDivide}, true);
  // root "÷" 14÷2 (k = 2 of 1..9); left part 14 = 5+9 in brackets
  EXPECT_EQ(build(7, 2, {tossOf(true), tossOf(false), drawOf(1, 0, 8), tossOf(false), 0.0, tossOf(false), drawOf(5, 0, 14)}),
            "(5+9)\u00F72");
}

TEST_F(ScriptedFormula, QuotientBehindDivisionIsWrittenWithTimes) {
  // Behind a division the inner divisor has to keep the running value whole: 18÷6×2 passes 3,
  // while 3 = 12÷4 would give 18÷12 = 1.5.
  MixedFormula::setOption(100, {}, {kTimes, kDivide}, false);
  // 18÷3, then 3 = 6÷2 behind "÷" with running value 18: written 18÷6×2
  EXPECT_EQ(build(6, 2,
                  {tossOf(true), tossOf(false), drawOf(2, 0, 8), tossOf(true), tossOf(true), tossOf(false),
                   drawOf(1, 0, 3)}),
            "18\u00F76\u00D72");
  // with only "÷", the quotient is drawn as a product written with "÷": 18÷3 then 3 = 3×1 -> 18÷3÷1
  MixedFormula::setOption(100, {}, {kDivide}, false);
  EXPECT_EQ(build(6, 2, {0.0, tossOf(false), drawOf(2, 0, 8), tossOf(true), 0.0, tossOf(false), tossOf(true)}),
            "18\u00F73\u00F71");
}

TEST(MixedFormulaPreconditions, OptionsThatAdmitNoFormulaAreProgrammingErrors) {
  rt::Loop loop;
  MixedFormula::setOption(20, {}, {}, false);
  // Empty sign lists are accepted by setOption and refused only when a formula is built. Since
  // invalid_argument derives from logic_error, this check would accept either type.
  EXPECT_THROW(MixedFormula(5, 2), std::logic_error);
  MixedFormula::setOption(20, {kPlus}, {}, false);
  EXPECT_THROW(MixedFormula(21, 1), std::invalid_argument);
  EXPECT_THROW(MixedFormula(-1, 1), std::invalid_argument);
  EXPECT_THROW(MixedFormula(2.5, 1), std::invalid_argument);
  // NaN compares false with everything, so a plain test for below 0 or above the maximum would let
  // it through.
  EXPECT_THROW(MixedFormula(std::nan(""), 1), std::invalid_argument);
  EXPECT_THROW(MixedFormula::setOption(20, {"*"}, {}, false), std::invalid_argument);
  // A valid sign in the wrong list is refused too: plus belongs in the first list, not the second.
  EXPECT_THROW(MixedFormula::setOption(20, {kPlus}, {kPlus}, false), std::invalid_argument);
  // the largest number is at least 1, and 0 operators mean 1
  MixedFormula::setOption(0, {kPlus}, {}, false);
  // Answer 1 is accepted because the maximum 0 was raised to 1. One operator between two single
  // digits makes three bytes, as in "0+1".
  EXPECT_EQ(MixedFormula(1, 0).getFormula().size(), 3u);
}

}  // namespace
