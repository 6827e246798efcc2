/*
 * Tests the arithmetic question generators for valid output and for the exact way they use random
 * draws. A table pairs generator calls with their own rules, and a common check recomputes each
 * question from its expression before those rules are applied over many seeded draws. The scripted
 * tests then supply chosen draws in order and compare whole questions, so a change in the order or
 * number of draws fails even if the question stays valid. The last test covers arguments that must
 * be refused. Questions are generated while an rt::Loop exists, and seeding and scripting both go
 * through that loop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "com/utility/Arithmetic.hpp"
#include "com/utility/Util.hpp"
#include "question_eval.hpp"
#include "rt/core/loop.hpp"
#include "rt/core/number_text.hpp"
#include "scripted_random.hpp"

namespace {

using testutil::digitOf;
using testutil::drawOf;
using testutil::evaluate;
using testutil::ScriptedRandom;
using testutil::tossOf;

// The multiplication and division signs are the typographic characters, not a letter x or a slash.
// Operators are compared as whole strings, so these have to match the generators exactly.
const std::string kPlus = "+", kMinus = "-", kTimes = "\u00D7", kDivide = "\u00F7";

bool whole(double x) { return x == std::floor(x); }
// Both ends are included, so the limits in the table can be read as the smallest and largest value
// allowed.
bool between(double x, double lo, double hi) { return x >= lo && x <= hi; }
// Zero passes as a multiple of any step, which is why most uses add a range check. The remainder
// is exact for the whole numbers tested here.
bool multipleOf(double x, double m) { return std::fmod(x, m) == 0; }
// Counts the characters of the shortest text, which equals the digits only for whole numbers that
// are not negative. A decimal point or a sign would be counted too.
int digits(double x) { return static_cast<int>(rt::numberText(x).size()); }
// Asks for exactly one decimal, so 2.3 passes and 2 or 2.35 does not. The range is that of a draw
// from 11 to 99 divided by ten.
bool oneDecimalNotWhole(double x) { return Util::getWS(x) == 1 && between(x, 1.1, 9.9); }

// ---- properties over many draws ----

struct Kind {
  // Shown in the trace of a failure. Several rows may share a name, as the five digit pairs of
  // fun11 do.
  const char* name;
  // Takes no arguments: a row binds them in its lambda, so generators with different parameters
  // fit in one table.
  std::function<Question()> generate;
  bool remainder = false;  // [dividend, divisor, quotient, remainder]
  int decimals = 0;        // most decimals any number may show
  // The rules of this row alone, run after the common ones. The default does nothing, so a row can
  // rely on the common check, as "fun1 two decimals" does.
  std::function<void(const Question&)> check = [](const Question&) {};
};

// Checks what holds for all rows: sizes, finite values that are not negative, limited decimals and
// a result that agrees with the expression. An ASSERT ends this function but not its caller, which
// looks for failures itself.
void checkCommon(const Kind& kind, const Question& q) {
  SCOPED_TRACE(q.expressionText());
  ASSERT_FALSE(q.operator_.empty());
  // The numbers are the operands followed by the result, so 2.3 times 0.4 has three entries. A
  // remainder question has four, because its answer is a pair.
  ASSERT_EQ(q.size(), kind.remainder ? 4u : q.operandCount() + 1);
  for (double n : q.numbers) {
    EXPECT_TRUE(std::isfinite(n));
    EXPECT_GE(n, 0);
    // Shortest text never shows binary residue such as 0.9199999999999999.
    EXPECT_LE(Util::getWS(n), kind.decimals) << rt::numberText(n);
  }
  // A quotient with a remainder is not one value that could be recomputed from the expression, so
  // it is proved backwards and the function returns early. For 47 by 5 the check is 9 * 5 + 2 =
  // 47.
  if (kind.remainder) {
    ASSERT_EQ(q.operator_, std::vector<std::string>{kDivide});
    const double a = q[0], b = q[1], quotient = q[2], r = q[3];
    EXPECT_GE(b, 1);
    // Together with the equation below this makes the quotient unique. Without it, 47 by 5 could
    // also pass as 8 remainder 7.
    EXPECT_LT(r, b);
    EXPECT_EQ(quotient * b + r, a);
    return;
  }
  const auto ev = evaluate(q);
  EXPECT_TRUE(ev.glyphsKnown);
  EXPECT_TRUE(ev.stepsNonNegative);
  // Whole numbers of this size are exact in a double, so they are compared for equality. Decimal
  // results need a tolerance, since a product such as 2.3 times 30 does not come out as exactly
  // 69.
  if (kind.decimals == 0) {
    EXPECT_TRUE(ev.divisionsWhole);
    EXPECT_EQ(ev.value, q.result());
  } else {
    EXPECT_TRUE(ev.divisionsExact);
    EXPECT_TRUE(testutil::nearlyEqual(ev.value, q.result())) << ev.value << " vs " << q.result();
  }
}

// Lists the generator calls to test. The lambdas keep their own copies of loop values, because
// they run after this function has returned.
std::vector<Kind> kinds() {
  std::vector<Kind> k;
  k.push_back({"fun1 range", [] { return Arithmetic::fun1(20, 5); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(between(q[0], 5, 20) && between(q[1], 5, 20));
                 EXPECT_EQ(q.operator_[0], kPlus);
               }});
  // With the limit set, the range applies to the sum and not to each operand. The second operand
  // lies between 0 and the sum, so the first cannot become negative.
  k.push_back({"fun1 limited", [] { return Arithmetic::fun1(20, 5, true); }, false, 0,
               [](const Question& q) { EXPECT_TRUE(between(q[2], 5, 20) && between(q[1], 0, q[2])); }});
  k.push_back({"fun1 limited from 0", [] { return Arithmetic::fun1(3, 0, true); }, false, 0,
               [](const Question& q) { EXPECT_LE(q[2], 3); }});
  // A whole draw up to 9 gets a fraction of at most 0.9, so an operand may reach 9.9 although the
  // limit given is 9.
  k.push_back({"fun1 decimal", [] { return Arithmetic::fun1(9, 0, false, true); }, false, 1, [](const Question& q) {
                 EXPECT_TRUE(between(q[0], 0, 9.9) && between(q[1], 0, 9.9));
               }});
  k.push_back({"fun1 two decimals", [] { return Arithmetic::fun1(9, 0, false, true, 2); }, false, 2});
  // The second operand is bounded by the first, which rules out a negative difference.
  k.push_back({"fun2 range", [] { return Arithmetic::fun2(20, 5); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(between(q[1], 5, q[0]) && q[0] <= 20);
                 EXPECT_EQ(q.operator_[0], kMinus);
               }});
  k.push_back({"fun2 decimal", [] { return Arithmetic::fun2(9, 0, true); }, false, 1,
               [](const Question& q) { EXPECT_GE(q[0], q[1]); }});
  k.push_back({"fun3", [] { return Arithmetic::fun3(9, 1); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(between(q[0], 1, 9) && between(q[1], 1, 9));
                 EXPECT_EQ(q.operator_[0], kTimes);
               }});
  // The numbers are dividend, divisor and quotient. The dividend is built as the product of the
  // other two, so the division comes out whole, and a dividend of 0 is allowed.
  k.push_back({"fun4 from 0", [] { return Arithmetic::fun4(5, 0); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(between(q[1], 1, 5));  // the divisor is drawn again while 0
                 EXPECT_TRUE(between(q[2], 0, 5));
                 EXPECT_EQ(q.operator_[0], kDivide);
               }});
  // One operand is a teen and the other a single digit, in either order. In 13 + 4 the units give
  // 7, so the tens do not change.
  k.push_back({"fun5", [] { return Arithmetic::fun5(); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(between(q[2], 10, 19));
                 EXPECT_TRUE((q[0] >= 10 && q[1] <= 9) || (q[1] >= 10 && q[0] <= 9));
                 EXPECT_LT(std::fmod(q[0], 10) + std::fmod(q[1], 10), 10);  // no carry
               }});
  k.push_back({"fun6", [] { return Arithmetic::fun6(); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(between(q[0], 1, 9) && between(q[1], 1, 9));
                 EXPECT_TRUE(between(q[2], 11, 18));
               }});
  // The second operand may not exceed the units of the first: from 17 at most 7 is taken away, and
  // from 20 nothing.
  k.push_back({"fun7", [] { return Arithmetic::fun7(); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(between(q[0], 10, 20));
                 EXPECT_LE(q[1], std::fmod(q[0], 10));  // no borrow
               }});
  // The second operand starts one above the units of the first. For 14 that is 5 to 9, so the
  // units cannot be subtracted without borrowing.
  k.push_back({"fun8", [] { return Arithmetic::fun8(); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(between(q[0], 11, 18));
                 EXPECT_TRUE(between(q[1], std::fmod(q[0], 10) + 1, 9));  // with a borrow
               }});
  k.push_back({"fun9 b", [] { return Arithmetic::fun9("b"); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(multipleOf(q[0], 100) && multipleOf(q[1], 100) && between(q[0], 100, 900));
               }});
  // Both operands are thousands from 1000 to 9000, which puts the sum between 2000 and 18000.
  k.push_back({"fun9 q", [] { return Arithmetic::fun9("q"); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(multipleOf(q[0], 1000) && multipleOf(q[1], 1000) && between(q[2], 2000, 18000));
               }});
  k.push_back({"fun10 b", [] { return Arithmetic::fun10("b"); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(multipleOf(q[1], 100) && between(q[0], 100, 900));
               }});
  k.push_back({"fun10 q", [] { return Arithmetic::fun10("q"); }, false, 0,
               [](const Question& q) { EXPECT_TRUE(multipleOf(q[1], 1000) && between(q[0], 1000, 9000)); }});
  // The last pair has equal lengths of one digit and the third equal lengths of two, so the larger
  // number has to be put first by value and not by length.
  for (auto [d1, d2] : {std::pair{2u, 1u}, {3u, 1u}, {2u, 2u}, {3u, 2u}, {1u, 1u}}) {
    // The pair is captured by initialisers because C++17 does not allow a structured binding to be
    // captured by its name.
    k.push_back({"fun11", [d1 = d1, d2 = d2] { return Arithmetic::fun11(d1, d2); }, true, 0,
                 [d1 = d1, d2 = d2](const Question& q) {
                   EXPECT_NE(q[3], 0);
                   EXPECT_GE(q[0], q[1]);
                   EXPECT_EQ(digits(q[0]), static_cast<int>(std::max(d1, d2)));
                   EXPECT_EQ(digits(q[1]), static_cast<int>(std::min(d1, d2)));
                   // The largest case is 99 by 10, which gives 9, so two-digit numbers cannot lead
                   // to a longer quotient.
                   if (d1 == 2 && d2 == 2) {
                     EXPECT_LE(q[2], 9);
                   }
                 }});
  }
  // The round factor may stand on either side, so both layouts are tried. The other factor may be
  // 0, which makes the product 0.
  k.push_back({"fun12", [] { return Arithmetic::fun12(); }, false, 0, [](const Question& q) {
                 const bool xFirst = multipleOf(q[0], 10) && between(q[0], 10, 90) && between(q[1], 0, 99);
                 const bool yFirst = multipleOf(q[1], 10) && between(q[1], 10, 90) && between(q[0], 0, 99);
                 EXPECT_TRUE(xFirst || yFirst);
               }});
  // The smallest hundred is larger than the largest ten, 100 against 90, so max and min tell the
  // operands apart whatever their order.
  k.push_back({"fun13", [] { return Arithmetic::fun13(); }, false, 0, [](const Question& q) {
                 const double hundreds = std::max(q[0], q[1]), tens = std::min(q[0], q[1]);
                 EXPECT_TRUE(multipleOf(hundreds, 100) && between(hundreds, 100, 900));
                 EXPECT_TRUE(multipleOf(tens, 10) && between(tens, 10, 90));
               }});
  k.push_back({"fun14", [] { return Arithmetic::fun14(); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(multipleOf(q[0], 10) && between(q[0], 10, 90));
                 EXPECT_TRUE(multipleOf(q[1], 10) && between(q[1], 10, q[0]));
               }});
  k.push_back({"fun15", [] { return Arithmetic::fun15(); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(multipleOf(q[1], 10) && between(q[1], 10, 90) && between(q[2], 1, 9));
               }});
  k.push_back({"fun16", [] { return Arithmetic::fun16(); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(between(q[0], 100, 990) && multipleOf(q[0], 10));
                 EXPECT_TRUE(between(q[1], 10, 90) && multipleOf(q[1], 10));
               }});
  // The second factor is a digit or a tenth of one, so 4 may appear as 0.4. Two factors with one
  // decimal each explain the limit of two decimals for the product.
  k.push_back({"fun17", [] { return Arithmetic::fun17(); }, false, 2, [](const Question& q) {
                 EXPECT_TRUE(oneDecimalNotWhole(q[0]));
                 EXPECT_TRUE((whole(q[1]) && between(q[1], 1, 9)) || (Util::getWS(q[1]) == 1 && between(q[1], 0.1, 0.9)));
               }});
  // The reverse of fun17: its product becomes the dividend, and the factor with one decimal comes
  // back as the quotient.
  k.push_back({"fun18", [] { return Arithmetic::fun18(); }, false, 2, [](const Question& q) {
                 EXPECT_TRUE(oneDecimalNotWhole(q[2]));
                 EXPECT_EQ(q.operator_[0], kDivide);
               }});
  // Multiplying one decimal by a multiple of 10 gives a whole product, as with 1.5 times 300 =
  // 450.
  k.push_back({"fun19", [] { return Arithmetic::fun19(); }, false, 1, [](const Question& q) {
                 EXPECT_TRUE(oneDecimalNotWhole(q[0]));
                 EXPECT_TRUE(whole(q[2]));
                 EXPECT_TRUE((multipleOf(q[1], 10) && q[1] <= 90) || (multipleOf(q[1], 100) && q[1] <= 900));
               }});
  k.push_back({"fun20", [] { return Arithmetic::fun20(); }, false, 2, [](const Question& q) {
                 ASSERT_EQ(q.operator_.size(), 2u);
                 EXPECT_NE(q.operator_[0], q.operator_[1]);
                 EXPECT_TRUE(q.operator_[0] == kPlus || q.operator_[0] == kMinus);
                 // When the second step is a product, the third number stays at or below 0.8.
                 if (q.operator_[1] == kTimes) {
                   EXPECT_TRUE(between(q[2], 0.1, 0.8));
                 }
                 // The limit of one decimal is for the three operands. The result may show two, as
                 // in 6.3 - 2.9 * 0.5 = 4.85.
                 for (int i = 0; i < 3; ++i) EXPECT_LE(Util::getWS(q[i]), 1);
               }});
  // 1 is the smallest limit allowed and leaves 1 by 1 as the sole question. The larger limits
  // leave room for a divisor above 9 with a small quotient.
  for (int n : {1, 9, 100}) {
    k.push_back({"fun21", [n] { return Arithmetic::fun21(n); }, false, 0, [n](const Question& q) {
                   EXPECT_TRUE(between(q[0], 1, n));
                   EXPECT_EQ(q[1] * q[2], q[0]);
                   EXPECT_LE(std::min(q[1], q[2]), 9);
                 }});
  }
  for (const char* type : {"cheng", "chu"}) {
    k.push_back({"fun22", [type] { return Arithmetic::fun22(type); }, false, 0, [type](const Question& q) {
                   const std::string base = std::string(type) == "cheng" ? kTimes : kDivide;
                   ASSERT_EQ(q.operator_.size(), 2u);
                   // Comparing the two tests with != works as an exclusive or: exactly one of the
                   // operators is the base one, in first or second place.
                   EXPECT_TRUE((q.operator_[0] == base) != (q.operator_[1] == base));
                   EXPECT_TRUE(between(q.result(), 0, 100));
                 }});
  }
  k.push_back({"fun23 jia", [] { return Arithmetic::fun23("jia"); }, false, 0, [](const Question& q) {
                 for (int i = 0; i < 2; ++i) EXPECT_TRUE(multipleOf(q[i], 10) && between(q[i], 100, 990));
                 EXPECT_EQ(q.operator_[0], kPlus);
               }});
  k.push_back({"fun23 jian", [] { return Arithmetic::fun23("jian"); }, false, 0,
               [](const Question& q) { EXPECT_EQ(q.operator_[0], kMinus); }});
  // The result has to stay at 100 or more after the first two operands, and plus and minus must
  // both occur, in either order.
  k.push_back({"fun24", [] { return Arithmetic::fun24(); }, false, 0, [](const Question& q) {
                 for (double n : q.numbers) EXPECT_TRUE(multipleOf(n, 10));
                 EXPECT_GE(q[2], 100);
                 const auto& g = q.operator_;
                 EXPECT_TRUE((g[0] == kPlus && g[1] == kMinus) || (g[0] == kMinus && g[1] == kPlus));
               }});
  k.push_back({"fun25", [] { return Arithmetic::fun25(); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(multipleOf(q[0], 100) && between(q[0], 100, 900) && between(q[1], 100, q[0]));
               }});
  k.push_back({"fun26", [] { return Arithmetic::fun26(); }, false, 0, [](const Question& q) {
                 EXPECT_EQ(digits(q[0]), 3);
                 EXPECT_TRUE(between(q[1], 100, 999) && q[2] >= 100);
               }});
  // The lengths are compared as multisets because the operands may come in either order. Equal
  // lengths, as in the third pair, are counted twice.
  for (auto [a, b] : {std::pair{1u, 2u}, {1u, 3u}, {2u, 2u}, {3u, 2u}}) {
    k.push_back({"fun27", [a = a, b = b] { return Arithmetic::fun27(a, b); }, false, 0,
                 [a = a, b = b](const Question& q) {
                   std::multiset<int> got{digits(q[0]), digits(q[1])};
                   EXPECT_EQ(got, (std::multiset<int>{static_cast<int>(a), static_cast<int>(b)}));
                 }});
  }
  // The larger number has 0 in the tens place: for 408, the floor of 40.8 is 40, and 40 modulo 10
  // is 0.
  k.push_back({"fun28", [] { return Arithmetic::fun28(); }, false, 0, [](const Question& q) {
                 const double big = std::max(q[0], q[1]);
                 EXPECT_TRUE(between(big, 101, 909));
                 EXPECT_EQ(std::fmod(std::floor(big / 10), 10), 0);
                 EXPECT_TRUE(between(std::min(q[0], q[1]), 1, 9));
               }});
  k.push_back({"fun29", [] { return Arithmetic::fun29(); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(between(q[0], 10, 99) && between(q[1], 1, 9) && q[2] >= 2);
               }});
  k.push_back({"fun30", [] { return Arithmetic::fun30(); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(between(q[0], 100, 999) && between(q[1], 1, 9) && q[2] >= 12);
               }});
  k.push_back({"fun31", [] { return Arithmetic::fun31(); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(between(q[0], 10, 99) && between(q[1], 1, 9) && between(q[2], 1, 9));
                 EXPECT_EQ(q.operator_, (std::vector<std::string>{kTimes, kTimes}));
               }});
  // The products of the allowed pairs are 4, 10, 20 and 25. All of them divide 100, so any
  // multiple of 100 can be divided by both numbers without a rest.
  k.push_back({"fun32", [] { return Arithmetic::fun32(); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(multipleOf(q[0], 100) && between(q[0], 100, 900));
                 const std::multiset<double> pair{q[1], q[2]};
                 const std::set<std::multiset<double>> allowed{{2, 2}, {2, 5}, {4, 5}, {5, 5}};
                 EXPECT_TRUE(allowed.count(pair));
                 EXPECT_EQ(q.operator_, (std::vector<std::string>{kDivide, kDivide}));
               }});
  k.push_back({"fun33", [] { return Arithmetic::fun33(); }, false, 0, [](const Question& q) {
                 EXPECT_TRUE(between(q[0], 100, 999));
                 EXPECT_EQ(std::fmod(std::floor(q[0] / 10), 10), 0);  // tens digit 0
                 EXPECT_TRUE(std::set<double>({2, 3, 4, 5, 6, 9}).count(q[1]));
               }});
  k.push_back({"fun34", [] { return Arithmetic::fun34(); }, false, 0,
               [](const Question& q) { EXPECT_TRUE(between(q[1], 10, 19) && between(q[2], 1, 5)); }});
  k.push_back({"fun35", [] { return Arithmetic::fun35(); }, false, 0,
               [](const Question& q) { EXPECT_TRUE(between(q[1], 10, 99) && between(q[2], 1, 9)); }});
  k.push_back({"fun36", [] { return Arithmetic::fun36(); }, false, 2, [](const Question& q) {
                 EXPECT_TRUE(oneDecimalNotWhole(q[0]));
                 EXPECT_EQ(q.operator_, (std::vector<std::string>{kTimes, kDivide}));
               }});
  // A remainder question, but unlike fun11 it may come out even, so there is no check here that
  // the remainder differs from 0.
  k.push_back({"fun37", [] { return Arithmetic::fun37(); }, true, 0, [](const Question& q) {
                 EXPECT_TRUE(between(q[0], 100, 999));
                 EXPECT_TRUE(multipleOf(q[1], 10) && between(q[1], 10, 90));
               }});
  return k;
}

TEST(ArithmeticProperties, EveryGeneratorKeepsItsConstraintsOverManyDraws) {
  rt::Loop loop;
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    // Seeding again for each row makes its draws independent of the rows before it. Adding or
    // moving a row leaves the questions of the others unchanged.
    loop.seedRandom(0xC0FFEE);
    for (int i = 0; i < 2000; ++i) {
      const Question q = kind.generate();
      checkCommon(kind, q);
      kind.check(q);
      if (::testing::Test::HasFailure()) return;  // one question is enough to show a fault
    }
  }
}

// Shows that the permitted edge cases really turn up, which the property test cannot tell: a
// generator that avoided them would pass it as well. The flags collect over 5000 draws with a
// fixed seed.
TEST(ArithmeticProperties, RareCasesDoOccur) {
  rt::Loop loop;
  loop.seedRandom(7);
  bool fun4ZeroDividend = false, fun37ZeroRemainder = false, fun12ZeroFactor = false, fun25Zero = false,
       fun21LargeDivisor = false, fun7MinuendTen = false;
  for (int i = 0; i < 5000; ++i) {
    const Question q4 = Arithmetic::fun4(5, 0);
    fun4ZeroDividend |= q4[0] == 0;
    fun37ZeroRemainder |= Arithmetic::fun37()[3] == 0;
    fun12ZeroFactor |= Arithmetic::fun12()[2] == 0;
    fun25Zero |= Arithmetic::fun25()[2] == 0;
    // A divisor above 9 needs the larger member of a factor pair to be picked, such as 12 for 24.
    fun21LargeDivisor |= Arithmetic::fun21(100)[1] > 9;
    const Question q7 = Arithmetic::fun7();
    // Units of 0 leave 0 as the one number that can be taken away without a borrow.
    if (q7[0] == 10 || q7[0] == 20) {
      fun7MinuendTen = true;
      EXPECT_EQ(q7[1], 0);
    }
  }
  EXPECT_TRUE(fun4ZeroDividend);
  EXPECT_TRUE(fun37ZeroRemainder);
  EXPECT_TRUE(fun12ZeroFactor);
  EXPECT_TRUE(fun25Zero);
  EXPECT_TRUE(fun21LargeDivisor);
  EXPECT_TRUE(fun7MinuendTen);
}

// ---- exact outputs for scripted draws ----

struct Scripted : ::testing::Test {
  rt::Loop loop;
  // Built on the loop above it, so the declaration order has to stay as it is.
  ScriptedRandom rnd{loop};
  // Runs a generator on a fixed list of draws and requires that all were used. A draw too many in
  // the list fails here even when the question is as expected.
  Question run(std::vector<double> draws, const std::function<Question()>& gen) {
    rnd.script(std::move(draws));
    Question q = gen();
    EXPECT_TRUE(rnd.allUsed()) << "used " << rnd.used();
    return q;
  }
};

TEST_F(Scripted, Fun17RedrawsAWholeFirstFactorAndShowsTheShortProduct) {
  // a: 20 is drawn again, then 23 -> 2.3; b: 4, halved to a tenth -> 0.4
  const Question q = run({drawOf(20, 11, 99), drawOf(23, 11, 99), drawOf(4, 1, 9), tossOf(true)}, Arithmetic::fun17);
  EXPECT_EQ(q.numbers, (std::vector<double>{2.3, 0.4, 0.92}));
  EXPECT_EQ(q.expressionText(), "2.3\u00D70.4");
  EXPECT_EQ(rt::numberText(q.result()), "0.92");
  // The same draws without the repeated one give the same numbers in reverse: 0.92 by 0.4 is 2.3.
  const Question back = run({drawOf(23, 11, 99), drawOf(4, 1, 9), tossOf(true)}, Arithmetic::fun18);
  EXPECT_EQ(back.numbers, (std::vector<double>{0.92, 0.4, 2.3}));
  EXPECT_EQ(back.operator_, std::vector<std::string>{kDivide});
}

TEST_F(Scripted, Fun19RedrawsAndRoundsToAWholeProduct) {
  // 30 would give 3.0, which is whole, so it is drawn again as 15 for 1.5. The toss then selects
  // hundreds, and 3 becomes 300.
  const Question q = run({drawOf(30, 11, 99), drawOf(15, 11, 99), tossOf(false), drawOf(3, 1, 9)}, Arithmetic::fun19);
  EXPECT_EQ(q.numbers, (std::vector<double>{1.5, 300, 450}));
  const Question q2 = run({drawOf(23, 11, 99), tossOf(true), drawOf(3, 1, 9)}, Arithmetic::fun19);
  EXPECT_EQ(q2.numbers, (std::vector<double>{2.3, 30, 69}));  // 2.3 x 30 is 68.99999999999999 in binary
}

TEST_F(Scripted, Fun4RedrawsTheWholeProductWhileTheDivisorIsZero) {
  // The first pair has a divisor of 0, so both its numbers are dropped and not just the divisor.
  // The next pair, 2 and 4, gives 8 by 4.
  const Question q = run({drawOf(3, 0, 5), drawOf(0, 0, 5), drawOf(2, 0, 5), drawOf(4, 0, 5)},
                         [] { return Arithmetic::fun4(5, 0); });
  EXPECT_EQ(q.numbers, (std::vector<double>{8, 4, 2}));
  EXPECT_EQ(q.operator_, std::vector<std::string>{kDivide});
  // A 0 in the first draw is the quotient and is kept, as 0 by 3 is a valid question.
  const Question zero = run({drawOf(0, 0, 5), drawOf(3, 0, 5)}, [] { return Arithmetic::fun4(5, 0); });
  EXPECT_EQ(zero.numbers, (std::vector<double>{0, 3, 0}));
}

TEST_F(Scripted, Fun11RedrawsBothNumbersWhileTheRemainderIsZero) {
  // 48 by 6 leaves no remainder, so both are replaced. 47 by 5 leaves 2 and is accepted.
  const Question q = run({digitOf(48, 2), digitOf(6, 1), digitOf(47, 2), digitOf(5, 1)},
                         [] { return Arithmetic::fun11(2, 1); });
  EXPECT_EQ(q.numbers, (std::vector<double>{47, 5, 9, 2}));
  // the smaller first draw is swapped behind
  const Question swapped = run({digitOf(12, 2), digitOf(57, 2)}, [] { return Arithmetic::fun11(2, 2); });
  EXPECT_EQ(swapped.numbers, (std::vector<double>{57, 12, 4, 9}));
}

TEST_F(Scripted, Fun37KeepsAZeroRemainder) {
  // The second draw is multiplied by ten, so 6 becomes 60 and divides 480 exactly. Nothing is
  // drawn again, unlike in fun11.
  const Question q = run({drawOf(480, 100, 999), drawOf(6, 1, 9)}, Arithmetic::fun37);
  EXPECT_EQ(q.numbers, (std::vector<double>{480, 60, 8, 0}));
}

TEST_F(Scripted, Fun21MayPickTheSecondMemberOfAPair) {
  // m = 24: pairs 1,24, 2,12, 3,8, 4,6, 6,4, 8,3; index 3 is 12 with its partner 2
  const Question q = run({drawOf(24, 1, 100), drawOf(3, 0, 11)}, [] { return Arithmetic::fun21(100); });
  EXPECT_EQ(q.numbers, (std::vector<double>{24, 12, 2}));
  // Index 6 in the same flat list is 4, and its partner is 6. The range 0 to 11 covers both
  // members of the six pairs.
  const Question even = run({drawOf(24, 1, 100), drawOf(6, 0, 11)}, [] { return Arithmetic::fun21(100); });
  EXPECT_EQ(even.numbers, (std::vector<double>{24, 4, 6}));
}

TEST_F(Scripted, Fun22PlacesTheBaseAndItsPartner) {
  // 9 x 9 first, then "+", c from 0 to 19
  const Question q = run({drawOf(9, 1, 9), drawOf(9, 1, 9), tossOf(false), tossOf(false), drawOf(19, 0, 19)},
                         [] { return Arithmetic::fun22("cheng"); });
  // 9 times 9 is 81, so at most 19 can be added before the result passes 100. The draw takes that
  // upper end.
  EXPECT_EQ(q.numbers, (std::vector<double>{9, 9, 19, 100}));
  EXPECT_EQ(q.operator_, (std::vector<std::string>{kTimes, kPlus}));
  // 8 / 2 = 4 second after "-": c from 4 to 104
  const Question d = run({drawOf(4, 1, 9), drawOf(2, 1, 9), tossOf(true), tossOf(true), drawOf(30, 4, 104)},
                         [] { return Arithmetic::fun22("chu"); });
  // Draws 4 and 2 build the division 8 by 2. The first number is drawn from the quotient up to 100
  // more, which keeps the difference between 0 and 100: 30 - 4 = 26.
  EXPECT_EQ(d.numbers, (std::vector<double>{30, 8, 2, 26}));
  EXPECT_EQ(d.operator_, (std::vector<std::string>{kMinus, kDivide}));
}

TEST_F(Scripted, Fun24BuildsOnFun23) {
  // The first three draws make 120 + 300 = 420. The last range ends at 42 tens, the whole of that
  // sum, and 15 takes away 150.
  const Question q = run({tossOf(true), drawOf(12, 10, 99), drawOf(30, 10, 99), drawOf(15, 10, 42)}, Arithmetic::fun24);
  EXPECT_EQ(q.numbers, (std::vector<double>{120, 300, 150, 270}));
  EXPECT_EQ(q.operator_, (std::vector<std::string>{kPlus, kMinus}));
}

TEST_F(Scripted, Fun32ShufflesItsPairBeforeDrawingTheDividend) {
  // The value 0.5 and the toss are used up before the dividend is drawn, so both belong between
  // the pair's index and the 7. The result is 700 by 5 by 2 = 70.
  const Question q = run({drawOf(1, 0, 3), 0.5, tossOf(false), drawOf(7, 1, 9)}, Arithmetic::fun32);
  EXPECT_EQ(q.numbers, (std::vector<double>{700, 5, 2, 70}));
}

TEST_F(Scripted, Fun33BuildsTheDividendByItsDivisor) {
  // divisor 6, units 8: hundreds from 1, 4, 7
  const Question q = run({drawOf(4, 0, 5), drawOf(4, 1, 4), drawOf(1, 0, 2)}, Arithmetic::fun33);
  // A number divides by 6 when it is even and its digits add up to a multiple of 3. With units 8,
  // the hundreds 1, 4 and 7 give the sums 9, 12 and 15.
  EXPECT_EQ(q.numbers, (std::vector<double>{408, 6, 68}));
  // divisor 3: t = 6, h = 2 -> 204
  const Question three = run({drawOf(1, 0, 5), drawOf(2, 1, 3), drawOf(2, 1, 5)}, Arithmetic::fun33);
  // The digits of 204 add up to 6, which is what makes it divisible by 3.
  EXPECT_EQ(three.numbers, (std::vector<double>{204, 3, 68}));
}

TEST_F(Scripted, Fun36MultipliesAOneDecimalNumberIntoAFun18Question) {
  // The first three draws give 9.2 by 4 = 2.3, the toss leaving the 4 whole. The last two are the
  // digits of 3.7, and 3.7 times 2.3 is 8.51.
  const Question q = run({drawOf(23, 11, 99), drawOf(4, 1, 9), tossOf(false), drawOf(3, 1, 9), drawOf(7, 1, 9)},
                         Arithmetic::fun36);
  EXPECT_EQ(q.numbers, (std::vector<double>{3.7, 9.2, 4, 8.51}));
  EXPECT_EQ(q.expressionText(), "3.7\u00D79.2\u00F74");
}

TEST_F(Scripted, Fun20DrawsItsBaseBeforeTheSecondGlyph) {
  // "+" first from a decimal fun1(9): 3.7 + 4.2; then "-" with c = cut(random x 7.9, 1)
  const Question q = run({tossOf(true), drawOf(3, 0, 9), drawOf(4, 0, 9), 0.75, 0.25, tossOf(true), 2.55 / 7.9},
                         Arithmetic::fun20);
  // The fractions 0.75 and 0.25 are cut to 0.7 and 0.2, giving a sum of 7.9. The last draw times
  // 7.9 is 2.55, which is cut to 2.5.
  EXPECT_EQ(q.numbers, (std::vector<double>{3.7, 4.2, 2.5, 5.4}));
  EXPECT_EQ(q.operator_, (std::vector<std::string>{kPlus, kMinus}));
  // "-" first from a decimal fun2(9): fractions first; then "×" with c = cut(0.5 x 0.8 + 0.1, 1)
  const Question t = run({tossOf(false), 0.35, 0.95, drawOf(6, 0, 9), drawOf(2, 0, 9), tossOf(false), 0.5},
                         Arithmetic::fun20);
  // The product comes first in the calculation: 2.9 times 0.5 is 1.45, and 6.3 less that is 4.85.
  EXPECT_EQ(t.numbers, (std::vector<double>{6.3, 2.9, 0.5, 4.85}));
  EXPECT_EQ(t.operator_, (std::vector<std::string>{kMinus, kTimes}));
}

TEST_F(Scripted, Fun1AndFun2DecimalFractionsAreCut) {
  // 0.19 becomes 0.1 and 0.99 becomes 0.9. Rounding would give 0.2 and 1.0 instead and turn the
  // sum of 8 into something else.
  const Question add = run({drawOf(2, 0, 9), drawOf(5, 0, 9), 0.19, 0.99}, [] {
    return Arithmetic::fun1(9, 0, false, true);
  });
  EXPECT_EQ(add.numbers, (std::vector<double>{2.1, 5.9, 8}));
  EXPECT_EQ(rt::numberText(add.result()), "8");
  // The first draw is the sum 7 and the second the operand 3, so the first operand is the
  // difference 4.
  const Question limited = run({drawOf(7, 0, 9), drawOf(3, 0, 7)}, [] { return Arithmetic::fun1(9, 0, true); });
  EXPECT_EQ(limited.numbers, (std::vector<double>{4, 3, 7}));
  // The fractions are drawn before the whole parts here, making 2.1 and 2.8. The larger is put in
  // front, so the result is 0.7.
  const Question sub = run({0.1, 0.8, drawOf(2, 0, 9), drawOf(2, 0, 9)}, [] { return Arithmetic::fun2(9, 0, true); });
  EXPECT_EQ(sub.numbers, (std::vector<double>{2.8, 2.1, 0.7}));
}

// The range of a second draw depends on the first. For fun6 the sum 13 leaves 4 to 9, since a
// smaller operand would push the other above 9; for fun8 the units of 14 leave 5 to 9.
TEST_F(Scripted, Fun5Fun6Fun7Fun8) {
  EXPECT_EQ(run({drawOf(17, 10, 19), tossOf(true), drawOf(13, 10, 17)}, Arithmetic::fun5).numbers,
            (std::vector<double>{4, 13, 17}));
  EXPECT_EQ(run({drawOf(17, 10, 19), tossOf(false), drawOf(13, 10, 17)}, Arithmetic::fun5).numbers,
            (std::vector<double>{13, 4, 17}));
  EXPECT_EQ(run({drawOf(13, 11, 18), drawOf(6, 4, 9)}, Arithmetic::fun6).numbers, (std::vector<double>{7, 6, 13}));
  // The second draw is used up although 20 leaves 0 as the sole choice, so the script must still
  // supply a value.
  EXPECT_EQ(run({drawOf(20, 10, 20), 0.7}, Arithmetic::fun7).numbers, (std::vector<double>{20, 0, 20}));
  EXPECT_EQ(run({drawOf(14, 11, 18), drawOf(5, 5, 9)}, Arithmetic::fun8).numbers, (std::vector<double>{14, 5, 9}));
}

// The draw is an index into an ascending list, not the number itself. For fun29 with 7, the
// quotients 2 to 14 give 13 choices, as 7 times 14 is 98, the last multiple with two digits.
TEST_F(Scripted, Fun14And29ListsAreAscendingPicks) {
  // 60: divisors 10, 20, 30, 60
  EXPECT_EQ(run({drawOf(6, 1, 9), drawOf(3, 0, 3)}, Arithmetic::fun14).numbers, (std::vector<double>{60, 60, 1}));
  // 10 has itself as the one entry, so even a draw close to 1 selects it.
  EXPECT_EQ(run({drawOf(1, 1, 9), 0.9}, Arithmetic::fun14).numbers, (std::vector<double>{10, 10, 1}));
  // d = 7: q from 2 to 14, q = 2 gives 14
  EXPECT_EQ(run({digitOf(7, 1), drawOf(0, 0, 12)}, Arithmetic::fun29).numbers, (std::vector<double>{14, 7, 2}));
}

// ---- calls that could never finish or would divide by zero ----

TEST(ArithmeticPreconditions, BadRangesAreProgrammingErrors) {
  rt::Loop loop;
  // With an upper limit of 0 the divisor could be nothing but 0, and drawing again would go on for
  // ever. The call has to throw before it draws.
  EXPECT_THROW(Arithmetic::fun4(0), std::invalid_argument);
  EXPECT_THROW(Arithmetic::fun4(0, 0), std::invalid_argument);
  EXPECT_THROW(Arithmetic::fun11(0, 1), std::invalid_argument);
  EXPECT_THROW(Arithmetic::fun11(2, 0), std::invalid_argument);
  // A double holds every whole number exactly only up to 2 to the power of 53, about 9.0e15, so
  // not all numbers with 16 digits can be told apart.
  EXPECT_THROW(Arithmetic::fun11(16, 1), std::invalid_argument);
  EXPECT_THROW(Arithmetic::fun21(0), std::invalid_argument);
  // The message has to contain the name of the generator, so that a bad call can be traced from
  // the exception text.
  try {
    Arithmetic::fun4(0);
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("fun4"), std::string::npos);
  }
  // An upper limit of 1 is the smallest that works with a lower limit of 0, because the divisor 1
  // can then be drawn.
  EXPECT_NO_THROW(Arithmetic::fun4(1, 0));
}

}  // namespace
