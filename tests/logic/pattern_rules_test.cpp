// The eight number-pattern rules over many draws: every row follows its own rule and hint, stays
// between 0 and the maximum, and whichever term is hidden, only one number fits the blank.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "com/module/durudo/logicModule/Difficulty.hpp"
#include "rt/core/loop.hpp"
#include "support/service_fixture.hpp"

namespace {

using guilv::Difficulty;
using Terms = std::vector<int>;

// Looks at neighbouring pairs from the second term on, so a row of one term or none passes
// untested; `follows` therefore checks the length before calling it.
bool rising(const Terms& t, int s) {
  for (std::size_t k = 1; k < t.size(); ++k)
    if (t[k] - t[k - 1] != s) return false;
  return true;
}
// Lets a falling row be tested by the rising check: 9,7,5 turned round is 5,7,9, which rises by 2.
Terms reversed(Terms t) { return Terms(t.rbegin(), t.rend()); }
std::string num(int n) { return std::to_string(n); }

// Whether `t` (with hint `tip`) is a row of `rule`; written from the rules' definitions, not the code.
bool follows(const std::string& rule, const Terms& t, const std::string& tip) {
  if (rule == "D1R1") {
    if (t.size() != 6) return false;
    // The step found in the row and the step named in the hint must be the same `s`. The row
    // 3,5,7,9,11,13 passes only with the hint for rising by 2, and its mirror image only with the
    // one for falling by 2.
    for (int s = 1; s <= 3; ++s) {
      if (rising(t, s) && tip == "每个数都比它前面一个数递增" + num(s)) return true;
      if (rising(reversed(t), s) && tip == "每个数都比它前面一个数递减" + num(s)) return true;
    }
    return false;
  }
  if (rule == "D1R2") {
    if (t.size() != 6) return false;
    // The two repeated numbers must differ: 4,7,4,7,4,7 passes, but a row of one constant number
    // does not.
    if (tip == "2个数重复出现") return t[0] != t[1] && t[0] == t[2] && t[2] == t[4] && t[1] == t[3] && t[3] == t[5];
    // All three numbers must be distinct in pairs, so 1,2,1,1,2,1 is refused even though it
    // repeats after three places.
    if (tip == "3个数重复出现")
      return t[0] != t[1] && t[1] != t[2] && t[0] != t[2] && t[0] == t[3] && t[1] == t[4] && t[2] == t[5];
    return false;
  }
  if (rule == "D1R3") {
    if (t.size() != 6) return false;
    for (int s = 1; s <= 3; ++s) {
      // With a step of 1, 5,1,5,2,5,3 passes: the odd places stand still and the even places rise.
      // Read backwards it is 3,5,2,5,1,5, where the even places stand still and the odd ones fall,
      // hence the second hint.
      auto asBuilt = [&](const Terms& u) {
        return u[0] == u[2] && u[2] == u[4] && u[3] - u[1] == s && u[5] - u[3] == s;
      };
      if (asBuilt(t) && tip == "奇数项不变,偶数项递增" + num(s)) return true;
      if (asBuilt(reversed(t)) && tip == "偶数项不变,奇数项递减" + num(s)) return true;
    }
    return false;
  }
  if (rule == "D2R1") {
    // The second term loses 1 three times, so starting it at 7 or more keeps the last term at 4 or
    // above, as in 2,7,3,6,4,5,5,4.
    if (t.size() != 8 || tip != "奇数项递增1,偶数项递减1" || t[1] < 7) return false;
    for (int k = 1; k < 4; ++k)
      if (t[2 * k] != t[0] + k || t[2 * k + 1] != t[1] - k) return false;
    return true;
  }
  if (rule == "D2R2") {
    if (t.size() != 6) return false;
    // `d` is the first of five differences that grow by 1. For d = 1 the row 3,4,6,9,13,18 passes,
    // with differences 1,2,3,4,5.
    for (int d = 1; d <= 2; ++d) {
      auto grows = [&](const Terms& u) {
        for (int k = 1; k < 6; ++k)
          if (u[k] - u[k - 1] != d + k - 1) return false;
        return true;
      };
      // A falling row meets the largest difference first, so its hint lists the same numbers in
      // the opposite order.
      const std::string up = d == 1 ? "1,2,3,4,5" : "2,3,4,5,6", down = d == 1 ? "5,4,3,2,1" : "6,5,4,3,2";
      if (grows(t) && tip == "相邻两项的差依次相差：" + up) return true;
      if (grows(reversed(t)) && tip == "相邻两项的差依次相差：" + down) return true;
    }
    return false;
  }
  if (rule == "D2R3") {
    if (t.size() != 8 || tip != "第n项-第(n-1)项为固定值，其中n为偶数(2,4,6,8)") return false;
    // The first pair sets the gap for the other three, while the pairs themselves may start
    // anywhere: 2,5,9,12,1,4,6,9 has a gap of 3. Changing one term of the first pair changes `g`,
    // and the other pairs then refuse it.
    const int g = t[1] - t[0];
    if (g < 1 || g > 8) return false;
    for (int k = 1; k < 4; ++k)
      if (t[2 * k + 1] - t[2 * k] != g) return false;
    return true;
  }
  if (rule == "D2R4") {
    if (t.size() != 7) return false;
    // From the third term on, each is the sum of the two before it. Reversed, 1,1,2,3,5,8,13
    // becomes 13,8,5,3,2,1,1, where each is the difference of the two before it.
    auto sums = [](const Terms& u) {
      for (std::size_t k = 2; k < u.size(); ++k)
        if (u[k] != u[k - 1] + u[k - 2]) return false;
      return true;
    };
    if (sums(t) && tip == "相邻三项中,前两项的和为第三项的值") return true;
    return sums(reversed(t)) && tip == "相邻三项中,前两项的差为第三项的值";
  }
  if (rule == "D2R5") {
    // Both starting terms are divisors below, so zero has to be turned away first.
    if (t.size() != 6 || t[0] < 1 || t[1] < 1) return false;
    // Integer division drops the remainder, so the products are compared as well: 2 followed by 7
    // gives r = 3, but 2 * 3 is 6 and the row fails. The row 1,2,2,6,4,18 passes with r = 2 and s
    // = 3.
    const int r = t[2] / t[0], s = t[3] / t[1];
    return r >= 2 && r <= 4 && s >= 2 && s <= 4 && t[2] == t[0] * r && t[4] == t[2] * r && t[3] == t[1] * s &&
           t[5] == t[3] * s && tip == "奇数项依次相差" + num(r) + "倍,偶数项依次相差" + num(s) + "倍";
  }
  return false;
}

class PatternRulesTest : public testsupport::LoopTest {
 protected:
  PatternRulesTest() : LoopTest(rt::Loop::ClockKind::Virtual) {}
};

TEST_F(PatternRulesTest, EveryRowFollowsItsRuleAndEachBlankHasOneAnswer) {
  // A copy, so that appending the second list leaves the shared `diff1Rules` as it was.
  std::vector<std::string> rules = Difficulty::diff1Rules;
  rules.insert(rules.end(), Difficulty::diff2Rules.begin(), Difficulty::diff2Rules.end());
  ASSERT_EQ(rules.size(), 8u);
  for (unsigned max : {20u, 100u}) {
    for (const auto& rule : rules) {
      // Collected afresh for each rule and maximum, so the variety checks below must hold for both
      // ranges separately.
      std::set<std::string> tips;
      for (int draw = 0; draw < 400; ++draw) {
        auto made = Difficulty::getNumAndTip(rule, max);
        ASSERT_TRUE(made) << rule;
        // Converted to int because the checks subtract terms, and the difference of a falling pair
        // is negative.
        Terms t(made->terms.begin(), made->terms.end());
        tips.insert(made->tip);
        for (int x : t) ASSERT_LE(x, static_cast<int>(max)) << rule;
        ASSERT_TRUE(follows(rule, t, made->tip)) << rule << " max " << max << " draw " << draw;
        // Blank each place in turn: the row's own term is the only number from 0 to max that fits.
        for (std::size_t k = 0; k < t.size(); ++k) {
          int fits = 0;
          // Starts again from the drawn row for each place, so a candidate row differs from it in
          // one term at most.
          Terms u = t;
          for (int v = 0; v <= static_cast<int>(max); ++v) {
            u[k] = v;
            if (follows(rule, u, made->tip)) ++fits;
          }
          // More than one fit would make the puzzle ambiguous.
          ASSERT_EQ(fits, 1) << rule << " place " << k << " of a row starting " << t[0];
        }
      }
      // Both directions and every step come up over the draws.
      if (rule == "D1R1" || rule == "D1R3") {
        // Three steps in two directions give six different hints.
        EXPECT_EQ(tips.size(), 6u) << rule;
      }
      if (rule == "D2R2" || rule == "D2R4" || rule == "D1R2") {
        EXPECT_GE(tips.size(), 2u) << rule;
      }
    }
  }
}

TEST_F(PatternRulesTest, SmallRangeEdgesAndUnknownRules) {
  // With a maximum of 20 the rows must begin or end at 0: the differences 1 to 5 add up to 15 and
  // 2 to 6 to 20. A row such as 1,2,4,7,11,16 would also stay under 20, but is not accepted here.
  const std::set<Terms> d2r2 = {{0, 1, 3, 6, 10, 15}, {0, 2, 5, 9, 14, 20}, {15, 10, 6, 3, 1, 0}, {20, 14, 9, 5, 2, 0}};
  const std::set<Terms> d2r4 = {{0, 1, 1, 2, 3, 5, 8}, {1, 1, 2, 3, 5, 8, 13}, {8, 5, 3, 2, 1, 1, 0}, {13, 8, 5, 3, 2, 1, 1}};
  int top100 = 0;
  for (int draw = 0; draw < 300; ++draw) {
    auto a = Difficulty::getNumAndTip("D2R2", 20);
    EXPECT_TRUE(d2r2.count(Terms(a->terms.begin(), a->terms.end())));
    auto b = Difficulty::getNumAndTip("D2R4", 20);
    EXPECT_TRUE(d2r4.count(Terms(b->terms.begin(), b->terms.end())));
    auto c = Difficulty::getNumAndTip("D2R4", 100);
    for (unsigned x : c->terms) top100 = std::max(top100, static_cast<int>(x));
    auto d = Difficulty::getNumAndTip("D2R5", 20);
    // Multiplying by 4 twice turns a start of 1 into 16 and a start of 2 into 32, so within 20
    // only a start of 1 is possible.
    if (d->terms[2] == 4 * d->terms[0]) {
      EXPECT_EQ(d->terms[0], 1u);
    }
  }
  EXPECT_LE(top100, 91);
  EXPECT_FALSE(Difficulty::getNumAndTip("D3R1", 20));
  EXPECT_FALSE(Difficulty::getNumAndTip("", 100));
}

}  // namespace
