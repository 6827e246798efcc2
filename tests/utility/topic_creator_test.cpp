// The four-option questions of the generated courses: many draws of every course method against
// the course's rule, read independently from the question text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "com/module/durudo/newCourses/TopicCreator.hpp"
#include "rt/core/loop.hpp"

namespace {

// Read from TopicCreator instead of being spelled out again, so splitRemainder follows a change of
// the separator.
const std::string kSep = TopicCreator::kRemainderSeparator;

// A small reader of the question text: numbers, + - × ÷ and brackets, "×" and "÷" first.
class Reader {
 public:
  explicit Reader(std::string s) : s_(std::move(s)) {}
  // Returns nothing unless the whole text was consumed, so "3+" and "3)" are both unreadable. The
  // position isn't reset, so a Reader serves for one call.
  std::optional<double> value() {
    auto v = sum();
    if (!ok_ || pos_ != s_.size()) return std::nullopt;
    return v;
  }
  // These results are filled in as value() parses and mean nothing before that call.
  std::set<std::string> glyphs;
  int operators = 0;
  bool brackets = false;
  bool stepsNonNegative = true;
  bool divisionsWhole = true;

 private:
  // Moves past g only on a full match. Glyphs are strings because "×" and "÷" take more than one
  // byte in UTF-8.
  bool eat(const std::string& g) {
    if (s_.compare(pos_, g.size(), g) != 0) return false;
    pos_ += g.size();
    return true;
  }
  // Works from left to right, so "9-2+3" goes 9, 7, 10. Each step is checked against zero, inside
  // brackets too, with a small tolerance for decimals.
  double sum() {
    double v = product();
    while (ok_) {
      std::string g = eat("+") ? "+" : eat("-") ? "-" : "";
      if (g.empty()) break;
      glyphs.insert(g);
      ++operators;
      const double r = product();
      v = g == "+" ? v + r : v - r;
      if (v < -1e-9) stepsNonNegative = false;
    }
    return v;
  }
  // Binds tighter than sum(), which calls it for each term: in "2+3×4" it returns 12 for the
  // second term, and the sum is 14.
  double product() {
    double v = atom();
    while (ok_) {
      std::string g = eat("\u00D7") ? "\u00D7" : eat("\u00F7") ? "\u00F7" : "";
      if (g.empty()) break;
      glyphs.insert(g);
      ++operators;
      const double r = atom();
      if (g == "\u00F7") {
        // A zero divisor makes the whole reading fail. For 17÷5 the remainder is 2, so
        // divisionsWhole turns false. Decimals can leave a binary remainder even where the
        // division looks exact, which is why the test checks this flag for whole-number courses
        // only.
        if (r == 0) ok_ = false;
        else if (std::fmod(v, r) != 0) divisionsWhole = false;
        v = r == 0 ? 0 : v / r;
      } else {
        v *= r;
      }
    }
    return v;
  }
  // Reads a bracketed sum or an unsigned number; a leading minus is not accepted.
  double atom() {
    if (eat("(")) {
      brackets = true;
      const double v = sum();
      if (!eat(")")) ok_ = false;
      return v;
    }
    const std::size_t start = pos_;
    while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) ++pos_;
    // Clearing ok_ also ends the loops in sum() and product().
    if (start == pos_) {
      ok_ = false;
      return 0;
    }
    return std::stod(s_.substr(start, pos_ - start));
  }
  std::string s_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

enum class Remainder { Never, Always, Sometimes };

// One row of the table below. The range and step apply to plain answers; answers with a remainder
// are checked by their own arithmetic.
struct Rule {
  unsigned course;
  std::set<std::string> glyphs;  // the glyphs a question may use
  int operators;                  // how many operators it has
  double low, high;               // the answer's range
  // With 0 the checks for whole options, whole divisions and multiples are skipped, and the number
  // of decimals is compared instead.
  double step = 1;                // the answer is a multiple of it (0: a decimal course)
  Remainder remainder = Remainder::Never;
  bool brackets = false;          // brackets may appear
};

// These must stay above kRules: globals of one source file are initialised in the order written,
// and the table copies them.
const std::string P = "+", M = "-", X = "\u00D7", D = "\u00F7";
// For example {61, {P}, 1, 200, 1800, 100} asks for one plus and an answer from 200 to 1800 in
// whole hundreds.
const Rule kRules[] = {
    {46, {P}, 1, 10, 18},          {47, {M}, 1, 2, 9},           {48, {P}, 2, 9, 20},
    {49, {M}, 2, 0, 20},           {50, {P, M}, 2, 0, 20},       {51, {P}, 1, 30, 100},
    {52, {M}, 1, 0, 100},          {53, {P}, 2, 30, 100},        {54, {M}, 2, 0, 100},
    {55, {P, M}, 2, 0, 100},       {56, {X}, 1, 1, 36},          {57, {X}, 1, 1, 81},
    {58, {P, M}, 2, 0, 20, 1, Remainder::Never, true},           {59, {D}, 1, 1, 6},
    {60, {D}, 1, 1, 9},            {61, {P}, 1, 200, 1800, 100}, {62, {M}, 1, 0, 800, 100},
    {63, {P}, 1, 2000, 18000, 1000},                             {64, {M}, 1, 0, 8000, 1000},
    {65, {X, P, M}, 2, 0, 100},    {66, {D, P, M}, 2, 0, 100},   {67, {P}, 1, 200, 1980, 10},
    {68, {M}, 1, 0, 890, 10},      {69, {P, M}, 2, 0, 2970, 10}, {70, {P}, 1, 200, 1998},
    {71, {M}, 1, 0, 899},          {72, {M}, 1, 0, 900},         {73, {P, M}, 2, 0, 2997},
    {74, {X}, 1, 10, 891},         {75, {X}, 1, 100, 8919},      {76, {X}, 1, 100, 8991},
    {77, {D}, 1, 1, 99},           {78, {D}, 1, 1, 99, 1, Remainder::Always},
    {79, {D}, 1, 1, 999, 1, Remainder::Sometimes},               {80, {X}, 1, 0, 8910, 10},
    {81, {X}, 1, 100, 9801},       {82, {X}, 1, 1000, 81000, 1000},
    {83, {X}, 2, 10, 8019},        {84, {D}, 2, 1, 450},         {85, {D}, 1, 11, 909},
    {86, {P}, 1, 100, 10000},      {87, {M}, 1, 0, 9900},        {88, {X}, 1, 1000, 98901},
    {89, {D}, 1, 1, 99},           {90, {D}, 1, 1, 9},           {91, {D}, 1, 1, 99, 1, Remainder::Sometimes},
    {92, {D}, 1, 0, 99, 1, Remainder::Sometimes},                {93, {D}, 1, 0, 999, 1, Remainder::Sometimes},
    {94, {X}, 1, 0, 99, 0},        {95, {X}, 1, 0, 9900, 0},     {96, {D}, 1, 0, 99, 0},
    {97, {P, M, X}, 2, 0, 200, 0}, {98, {X, D}, 2, 0, 999, 0},
};

// "9······2" -> {9, 2}.
std::optional<std::pair<double, int>> splitRemainder(const std::string& s) {
  // No separator means a plain number; the main test uses this to tell the two kinds of answer
  // apart.
  const auto at = s.find(kSep);
  if (at == std::string::npos) return std::nullopt;
  return std::make_pair(std::stod(s.substr(0, at)), std::stoi(s.substr(at + kSep.size())));
}

// "12.25" has 5 characters with the dot at index 2, so 5 - 2 - 1 gives 2.
int decimalsOf(const std::string& s) {
  const auto dot = s.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(s.size() - dot - 1);
}

TEST(TopicCreator, EveryCourseMethodExistsExactlyFor46To98) {
  EXPECT_EQ(TopicCreator::method(45), nullptr);
  EXPECT_EQ(TopicCreator::method(99), nullptr);
  std::vector<TopicCreator::Method> methods;
  for (unsigned n = 46; n <= 98; ++n) {
    const auto m = TopicCreator::method(n);
    ASSERT_NE(m, nullptr) << n;
    EXPECT_EQ(std::find(methods.begin(), methods.end(), m), methods.end()) << "course " << n << " shares a method";
    methods.push_back(m);
  }
  // 98 - 46 + 1 = 53, one row for each course number.
  EXPECT_EQ(std::size(kRules), 53u);
}

TEST(TopicCreator, EveryCourseKeepsItsRuleOverManyDraws) {
  rt::Loop loop;
  // A fixed seed lets a failing question be reproduced.
  loop.seedRandom(0x5EED);
  TopicCreator maker;
  for (const Rule& rule : kRules) {
    SCOPED_TRACE("course " + std::to_string(rule.course));
    const auto method = TopicCreator::method(rule.course);
    ASSERT_NE(method, nullptr);
    std::array<int, 4> rightAt{};
    int withRemainder = 0;
    bool bracketsSeen = false;
    const int draws = 400;
    for (int k = 0; k < draws; ++k) {
      const ChoiceArray a = (maker.*method)();
      SCOPED_TRACE(a.question);
      // Must come first: for a shorter text the unsigned size() - 2 would wrap round.
      ASSERT_GE(a.question.size(), 2u);
      ASSERT_EQ(a.question.substr(a.question.size() - 2), "=?");
      Reader reader(a.question.substr(0, a.question.size() - 2));
      const auto value = reader.value();
      ASSERT_TRUE(value) << "unreadable question";
      // A question may use fewer glyphs than its rule lists, as 9-3-2 does in a plus and minus
      // course.
      for (const auto& g : reader.glyphs) EXPECT_TRUE(rule.glyphs.count(g)) << "glyph " << g;
      EXPECT_EQ(reader.operators, rule.operators);
      EXPECT_TRUE(reader.stepsNonNegative);
      EXPECT_TRUE(rule.brackets || !reader.brackets);
      bracketsSeen = bracketsSeen || reader.brackets;

      // Four different options, exactly one of them the answer.
      const std::set<std::string> distinct(a.options.begin(), a.options.end());
      // Options are compared as text, so "1" and "1.0" would count as different.
      EXPECT_EQ(distinct.size(), 4u);
      int right = -1, rights = 0;
      for (int o = 0; o < 4; ++o) {
        if (a.options[o] == a.answer) {
          right = o;
          ++rights;
        }
      }
      // Stops the test here because right would still be -1 if no option matched, and it is used
      // as an index next.
      ASSERT_EQ(rights, 1);
      ++rightAt[right];

      // The reader's value is a fraction for such questions, so the answer is checked by
      // multiplying back: for 47÷5 with 9 remainder 2, 9 * 5 + 2 = 47.
      if (const auto rem = splitRemainder(a.answer)) {
        ++withRemainder;
        EXPECT_NE(rule.remainder, Remainder::Never);
        ASSERT_TRUE(a.yushu);
        EXPECT_EQ(rem->second, *a.yushu);
        // Only "dividend÷divisor" is shown: read it back.
        const auto at = a.question.find(D);
        const double dividend = std::stod(a.question.substr(0, at));
        // The conversion stops at the "=?" that follows the divisor.
        const double divisor = std::stod(a.question.substr(at + D.size()));
        EXPECT_EQ(rem->first * divisor + rem->second, dividend);
        EXPECT_GT(rem->second, 0);
        EXPECT_LT(rem->second, divisor);
        for (const auto& o : a.options) {
          const auto parts = splitRemainder(o);
          ASSERT_TRUE(parts) << o;
          EXPECT_GE(parts->first, 0);
          EXPECT_GE(parts->second, 1);
          // A wrong option's remainder may be at most 9. The right one may exceed that when the
          // divisor is large, so its limit grows by the divisor.
          EXPECT_LE(parts->second, 9 + (o == a.answer ? divisor : 0));
          EXPECT_LE(std::fabs(parts->first - rem->first), 3);
        }
        continue;
      }
      EXPECT_FALSE(a.yushu);
      EXPECT_NE(rule.remainder, Remainder::Always);
      const double answer = std::stod(a.answer);
      // The tolerance grows with the answer and is never below 1e-9.
      EXPECT_NEAR(answer, *value, 1e-9 * std::max(1.0, answer));
      EXPECT_GE(answer, rule.low);
      EXPECT_LE(answer, rule.high);
      if (rule.step >= 1) {
        EXPECT_TRUE(reader.divisionsWhole);
        EXPECT_EQ(std::fmod(answer, rule.step), 0) << "answer " << answer;
      }
      for (const auto& o : a.options) {
        const double v = std::stod(o);
        EXPECT_GE(v, 0) << o;
        // Options differ from the answer by whole numbers even in decimal courses: 0.92 may stand
        // beside 1.92 but not beside 0.93.
        EXPECT_NEAR(std::fabs(v - answer), std::round(std::fabs(v - answer)), 1e-9) << o;
        EXPECT_LE(std::fabs(v - answer), 3 + 1e-9) << o;
        if (rule.step >= 1) {
          EXPECT_EQ(v, std::floor(v)) << "not whole: " << o;
        } else {
          EXPECT_LE(decimalsOf(o), decimalsOf(a.answer)) << o;
        }
      }
    }
    // The right option lands on every place.
    for (int o = 0; o < 4; ++o) EXPECT_GT(rightAt[o], draws / 10) << "place " << o + 1;
    // Of 400 draws, more than 80 and fewer than 320 must have a remainder. Course 91 may have up
    // to 399.
    if (rule.remainder == Remainder::Sometimes) {
      EXPECT_GT(withRemainder, draws / 5);
      EXPECT_LT(withRemainder, draws * 4 / 5 + (rule.course == 91 ? draws / 5 : 0));
    }
    if (rule.brackets) {
      EXPECT_TRUE(bracketsSeen);
    }
  }
}

// With the answer 0 no smaller option is possible, so the others are 1, 2 and 3. With 1, the
// options are 1, 3, 4 and either 0 or 2.
TEST(TopicCreator, SmallAnswersLeanTheirOptionsUpwards) {
  rt::Loop loop;
  loop.seedRandom(11);
  TopicCreator maker;
  // Course 49 (a-b-c within 20) often comes out at 0 or 1.
  int zeros = 0, ones = 0;
  for (int k = 0; k < 2000; ++k) {
    const ChoiceArray a = maker.fun49();
    // Ignores the places of the options but keeps duplicates.
    std::multiset<std::string> options(a.options.begin(), a.options.end());
    if (a.answer == "0") {
      ++zeros;
      EXPECT_EQ(options, (std::multiset<std::string>{"0", "1", "2", "3"}));
    } else if (a.answer == "1") {
      ++ones;
      EXPECT_TRUE(options.count("1") && options.count("3") && options.count("4"));
      EXPECT_TRUE(options.count("0") + options.count("2") == 1);
    }
  }
  // Without these two checks the test would pass even if no small answer had been drawn.
  EXPECT_GT(zeros, 0);
  EXPECT_GT(ones, 0);
}

}  // namespace
