/*
 * Builds number sequences from small random parameters, one branch of getNumAndTip per rule. Each
 * branch limits its parameters so that the largest term stays within the maximum, and some
 * sequences are then turned round by a coin toss with a hint to match.
 */
#include "com/module/durudo/logicModule/Difficulty.hpp"

#include <algorithm>
#include <cmath>

#include "rt/core/loop.hpp"

namespace guilv {

const std::vector<std::string> Difficulty::diff1Rules = {"D1R1", "D1R2", "D1R3"};
const std::vector<std::string> Difficulty::diff2Rules = {"D2R1", "D2R2", "D2R3", "D2R4", "D2R5"};

namespace {

// round(random * (b - a) + a); a bound above the other (a tiny maximum) gives the lower bound.
int R(int a, int b) {
  if (b <= a) return a;
  // R(1, 3) with a random value of 0.25 gives floor(0.25 * 2 + 1 + 0.5) = 2.
  return static_cast<int>(std::floor(rt::Loop::current().random() * (b - a) + a + 0.5));
}
bool coin() { return R(0, 1) == 1; }

std::vector<unsigned> toTerms(const std::vector<int>& v) {
  std::vector<unsigned> out;
  // Negative values become 0, as the cast would otherwise wrap them to huge numbers.
  for (int x : v) out.push_back(static_cast<unsigned>(std::max(0, x)));
  return out;
}

}  // namespace

std::optional<NumAndTip> Difficulty::getNumAndTip(const std::string& rule, unsigned maxNum) {
  const int M = static_cast<int>(maxNum);
  std::vector<int> t;
  std::string tip;
  bool reversed = false;
  if (rule == "D1R1") {
    // The last term is a + 5s: for M = 20 and s = 3, a is at most 5, giving 5, 8, 11, 14, 17, 20.
    const int s = R(1, 3), a = R(0, M - 5 * s);
    for (int k = 0; k < 6; ++k) t.push_back(a + k * s);
    reversed = coin();
    tip = (reversed ? "每个数都比它前面一个数递减" : "每个数都比它前面一个数递增") + std::to_string(s);
  } else if (rule == "D1R2") {
    const int k = R(2, 3);
    std::vector<int> n;
    do {
      n.clear();
      for (int i = 0; i < k; ++i) n.push_back(R(0, M));
    } while (n[0] == n[1] || (k == 3 && (n[0] == n[2] || n[1] == n[2])));
    // Two numbers three times or three numbers twice, so six terms either way.
    for (int rep = 0; rep < (k == 2 ? 3 : 2); ++rep) t.insert(t.end(), n.begin(), n.end());
    tip = std::to_string(k) + "个数重复出现";
  } else if (rule == "D1R3") {
    const int c = R(0, M), s = R(1, 3), a = R(0, M - 2 * s);
    t = {c, a, c, a + s, c, a + 2 * s};
    // Turning six terms round swaps odd and even places, hence the other hint.
    reversed = coin();
    tip = (reversed ? "偶数项不变,奇数项递减" : "奇数项不变,偶数项递增") + std::to_string(s);
  } else if (rule == "D2R1") {
    const int p = R(0, M - 3), q = R(7, M);
    for (int k = 0; k < 4; ++k) {
      t.push_back(p + k);
      t.push_back(q - k);
    }
    tip = "奇数项递增1,偶数项递减1";
  } else if (rule == "D2R2") {
    const int d = R(1, 2), a = R(0, M - 20);
    // The five steps add up to 15 for d = 1 and 20 for d = 2, so a stops at M - 20.
    t.push_back(a);
    for (int k = 0; k < 5; ++k) t.push_back(t.back() + d + k);
    reversed = coin();
    static const char* kTips[2][2] = {{"相邻两项的差依次相差：1,2,3,4,5", "相邻两项的差依次相差：5,4,3,2,1"},
                                      {"相邻两项的差依次相差：2,3,4,5,6", "相邻两项的差依次相差：6,5,4,3,2"}};
    tip = kTips[d - 1][reversed ? 1 : 0];
  } else if (rule == "D2R3") {
    const int g = R(1, 8);
    for (int k = 0; k < 4; ++k) {
      // Starting at g keeps b - g from going below 0.
      const int b = R(g, M);
      t.push_back(b - g);
      t.push_back(b);
    }
    tip = "第n项-第(n-1)项为固定值，其中n为偶数(2,4,6,8)";
  } else if (rule == "D2R4") {
    int x = 0, y = 0;
    // Start values exist for 20 and 100 only. The largest seventh terms are 13 (from 1, 1) and 91
    // (from 7, 7).
    if (M == 20) x = R(0, 1), y = 1;
    else if (M == 100) x = R(0, 7), y = 7;
    t = {x, y};
    for (int k = 0; k < 5; ++k) t.push_back(t[t.size() - 2] + t[t.size() - 1]);
    reversed = coin();
    tip = reversed ? "相邻三项中,前两项的差为第三项的值" : "相邻三项中,前两项的和为第三项的值";
  } else if (rule == "D2R5") {
    const int r = R(2, 4), s = R(2, 4);
    // The integer division keeps u * r * r within M: for M = 20 and r = 3, u is at most 2 and the
    // third term at most 18.
    const int u = R(1, M / (r * r)), v = R(1, M / (s * s));
    t = {u, v, u * r, v * s, u * r * r, v * s * s};
    tip = "奇数项依次相差" + std::to_string(r) + "倍,偶数项依次相差" + std::to_string(s) + "倍";
  } else {
    return std::nullopt;
  }
  if (reversed) std::reverse(t.begin(), t.end());
  return NumAndTip{toTerms(t), tip};
}

}  // namespace guilv
