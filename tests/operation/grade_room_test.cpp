// The grade practice room: the 43 practice kinds against their rules, and the chooser, the grade
// panels with their pages, and the worksheets they open.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "com/module/durudo/operationModule/LianGongFangUI.hpp"
#include "com/module/durudo/operationModule/SuanSuUI.hpp"
#include "com/utility/Arithmetic.hpp"
#include "operation/room_fixture.hpp"

namespace {

using L = LianGongFangUI;
using F = TopicInfo::Form;
// Short names for the operator glyphs, which the rules compare with the strings in a question's
// `operator_`.
const std::string kAdd = Arithmetic::PLUS, kSub = Arithmetic::MINUS, kMul = Arithmetic::TIMES,
                  kDiv = Arithmetic::DIVIDE;

bool whole(double v) { return v == std::floor(v); }
// Works the result out anew from the two operands and the glyph, to be held against the one the
// question stores. A glyph that is not plus, minus or times is taken as division.
double computed(const Question& q) {
  const double a = q[0], b = q[1];
  const std::string& g = q.operator_[0];
  return g == kAdd ? a + b : g == kSub ? a - b : g == kMul ? a * b : a / b;
}

// Has a loop on the virtual clock and no screen, since the practice kinds are read and drawn from
// directly.
class GradeTopics : public testsupport::LoopTest {
 protected:
  GradeTopics() : LoopTest(rt::Loop::ClockKind::Virtual) {}
};

TEST_F(GradeTopics, EveryPracticeKindGivesProblemsThatFitIt) {
  using Rule = std::function<bool(const Question&)>;
  // Both operands and the result must lie in 0 to `max`, and the operands must be whole. With a
  // limit of 10, 7 - 3 passes and 12 - 5 fails on its first operand, although its result fits. The
  // lambdas copy the limit and glyph because the rule outlives this call.
  auto within = [](double max, std::string glyph) {
    return Rule([max, glyph](const Question& q) {
      return q.operator_[0] == glyph && q[0] >= 0 && q[1] >= 0 && q.result() >= 0 && q[0] <= max && q[1] <= max &&
             q.result() <= max && whole(q[0]) && whole(q[1]);
    });
  };
  auto table = [](int lo, int hi, std::string glyph) {  // factors or divisor and quotient lo..hi
    return Rule([lo, hi, glyph](const Question& q) {
      // For a division the quotient takes the place of the first factor, so the dividend has no
      // limit of its own. With 1 to 6, 30 ÷ 6 passes as 5 and 6, while 42 ÷ 7 fails on its
      // divisor.
      const double x = glyph == kMul ? q[0] : q.result(), y = q[1];
      return q.operator_[0] == glyph && x >= lo && x <= hi && y >= lo && y <= hi;
    });
  };
  // Both operands must be multiples of `unit`. The second may be 0, but the first may not. With
  // 10, 120 ÷ 30 passes and 120 ÷ 4 does not.
  auto wholeOf = [](double unit, std::string glyph) {
    return Rule([unit, glyph](const Question& q) {
      return q.operator_[0] == glyph && std::fmod(q[0], unit) == 0 && std::fmod(q[1], unit) == 0 && q[0] > 0;
    });
  };
  auto tenths = [](std::string glyph) {  // numbers of at most one decimal
    return Rule([glyph](const Question& q) {
      // Tenths such as 0.3 have no exact binary form, so ten times the value is compared with its
      // rounding under a small tolerance. 2.5 gives 25 and passes; 2.35 gives 23.5, half a unit
      // off, and fails.
      auto oneDecimal = [](double v) { return std::fabs(v * 10 - std::round(v * 10)) < 1e-6; };
      return q.operator_[0] == glyph && oneDecimal(q[0]) && oneDecimal(q[1]) && q[0] < 101;
    });
  };
  // The number of rules tells which form the topic must have: none for a set of options, one for a
  // single generator, two for a pair.
  struct Case {
    int n;
    std::vector<Rule> sources;  // one per source of a pair; empty for a set of options
    WorksheetOptions options = {};
  };
  auto chain = [](double max, std::string op) { return WorksheetOptions{max, {op}, {}, false, 2}; };
  // Kinds 13, 18, 30 and 42 are missing here and come after the loop. Two rules turn on the units
  // digits: kind 4 allows 12 + 7 (2 + 7 = 9) but not 15 + 7 (12), and kind 7 needs a borrow, as in
  // 15 - 8, where 5 is less than 8.
  const std::vector<Case> cases = {
      {1, {within(10, kAdd)}},
      {2, {within(10, kSub)}},
      {3, {within(10, kAdd), within(10, kSub)}},
      {4, {[](const Question& q) { return q.operator_[0] == kAdd && q.result() <= 20 && std::fmod(q[0], 10) + std::fmod(q[1], 10) < 10; }}},
      {5, {[](const Question& q) { return q.operator_[0] == kAdd && q[0] <= 9 && q[1] <= 9 && q.result() >= 10; }}},
      {6, {within(20, kAdd)}},
      {7, {[](const Question& q) { return q.operator_[0] == kSub && q[0] >= 11 && q[0] <= 18 && std::fmod(q[0], 10) < q[1]; }}},
      {8, {within(20, kSub)}},
      {9, {[](const Question& q) { return q.operator_[0] == kSub && q[0] <= 20 && std::fmod(q[0], 10) >= std::fmod(q[1], 10); }}},
      {10, {within(20, kAdd), within(20, kSub)}},
      {11, {}, chain(20, kAdd)},
      {12, {}, chain(20, kSub)},
      {14, {within(100, kAdd)}},
      {15, {within(100, kSub)}},
      {16, {}, chain(100, kAdd)},
      {17, {}, chain(100, kSub)},
      {19, {table(1, 6, kMul)}},
      {20, {table(1, 9, kMul)}},
      {21, {}, WorksheetOptions{20, {kAdd, kSub}, {}, true, 2}},
      {22, {table(1, 6, kDiv)}},
      {23, {table(1, 9, kDiv)}},
      {24, {wholeOf(100, kAdd)}},
      {25, {wholeOf(100, kSub)}},
      {26, {wholeOf(1000, kAdd)}},
      {27, {wholeOf(1000, kSub)}},
      {28, {within(10000, kAdd)}},
      {29, {within(10000, kSub)}},
      {31, {[](const Question& q) { return q.operator_[0] == kMul && (std::fmod(q[0], 10) == 0 || std::fmod(q[1], 10) == 0); }}},
      {32, {[](const Question& q) { return q.operator_[0] == kDiv && q[0] <= 100 && whole(q.result()); }}},
      {33, {[](const Question& q) { return q.operator_[0] == kMul && std::fmod(q[0] * q[1], 1000) == 0 && std::fmod(q[0], 10) == 0 && std::fmod(q[1], 10) == 0; }}},
      {34, {tenths(kAdd), tenths(kSub)}},
      {35, {wholeOf(10, kDiv)}},
      {36, {wholeOf(10, kDiv)}},
      {37, {[](const Question& q) { return q.operator_[0] == kDiv && std::fmod(q[1], 10) == 0 && whole(q.result()); }}},
      {38, {}, WorksheetOptions{100, {kAdd, kSub}, {kMul, kDiv}, false, 4}},
      {39, {tenths(kMul)}},
      {40, {[](const Question& q) { return q.operator_[0] == kMul && (q[1] == 10 || q[1] == 100 || std::fmod(q[1], 10) == 0); }}},
      {41, {[](const Question& q) { return q.operator_[0] == kDiv; }}},
      {43, {tenths(kMul), [](const Question& q) { return q.operator_[0] == kDiv; }}},
  };
  // A set drops duplicates, so 43 entries after the loop show that no two kinds share a title.
  std::set<std::string> titles;
  for (int n = 1; n <= L::kPractices; ++n) {
    ASSERT_TRUE(L::practice(n));
    titles.insert(L::practice(n)->title);
  }
  EXPECT_EQ(titles.size(), 43u);
  // The numbers run from 1 to 43, and the ones just outside give null.
  EXPECT_FALSE(L::practice(0));
  EXPECT_FALSE(L::practice(44));
  for (const Case& c : cases) {
    SCOPED_TRACE("btn" + std::to_string(c.n) + " " + L::practice(c.n)->title);
    const TopicInfo& topic = L::practice(c.n)->topic;
    if (c.sources.empty()) {
      ASSERT_EQ(topic.form, F::Options);
      // Compares the options as a whole. No problem is drawn for this form.
      EXPECT_EQ(topic.options, c.options);
      continue;
    }
    const bool pair = c.sources.size() == 2;
    ASSERT_EQ(topic.form, pair ? F::Pair : F::Generator);
    for (std::size_t s = 0; s < c.sources.size(); ++s) {
      const TopicInfo& source = pair ? topic.pair[s] : topic;
      // The generators are random, so a rule is tried on 300 draws of each source. The checks are
      // fatal to stop at the first bad problem, whose text is printed.
      for (int k = 0; k < 300; ++k) {
        const Question q = source.fun();
        ASSERT_EQ(q.operator_.size(), 1u);
        // Comes before the rule, because the rules rely on `result()`, as the division tables do
        // for their quotient. The tolerance allows for the rounding of decimals.
        ASSERT_NEAR(q.result(), computed(q), 1e-6) << q.expressionText();
        ASSERT_TRUE(c.sources[s](q)) << q.expressionText() << "=" << q.result();
      }
    }
  }
  // The chains mixed: additions with subtractions.
  for (int n : {13, 18}) {
    const TopicInfo& topic = L::practice(n)->topic;
    ASSERT_EQ(topic.form, F::Pair);
    // 13 mixes the chains up to 20 and 18 those up to 100, the additions first in the pair.
    const double max = n == 13 ? 20 : 100;
    EXPECT_EQ(topic.pair[0].options, chain(max, kAdd));
    EXPECT_EQ(topic.pair[1].options, chain(max, kSub));
  }
  // The remainder kind: a two-digit number by a one-digit one, a remainder below the divisor.
  const TopicInfo& rest = L::practice(30)->topic;
  ASSERT_EQ(rest.form, F::Remainder);
  for (int k = 0; k < 300; ++k) {
    const Question q = rest.fun();
    ASSERT_TRUE(q.hasRemainder());
    EXPECT_GE(q[0], 10);
    EXPECT_LE(q[0], 99);
    EXPECT_LE(q[1], 9);
    EXPECT_GT(q.remainder(), 0);
    EXPECT_LT(q.remainder(), q[1]);
    // `result()` is the whole quotient here, so the parts must give back the first number: 47 by 5
    // is 9 with 2 left, and 5 × 9 + 2 = 47. All values are whole, so exact comparison is enough.
    EXPECT_EQ(q[0], q[1] * q.result() + q.remainder());
  }
  // For this kind the form alone is checked, not its problems.
  EXPECT_EQ(L::practice(42)->topic.form, F::Generator);
}

class GradeRoomScreen : public roomtest::RoomTest {
 protected:
  void TearDown() override {
    // Lets go of the room before the base fixture takes down what the room was built on.
    room.reset();
    RoomTest::TearDown();
  }
  std::shared_ptr<L> room;
};

TEST_F(GradeRoomScreen, GradesPagesAndWorksheets) {
  room = rt::make<L>(beneath);
  ASSERT_TRUE(built(room));
  EXPECT_TRUE(shows(room, "choice"));
  for (int g = 1; g <= 5; ++g) EXPECT_FALSE(shows(room, "grade" + std::to_string(g)));
  click(room, "choice/grade1_btn");
  EXPECT_FALSE(shows(room, "choice"));
  ASSERT_TRUE(shows(room, "grade1"));
  // Kept for the whole test: the later frame checks show that this same clip holds its page while
  // a worksheet is open.
  auto panel = clip(room, "grade1");
  click(room, "grade1/pageUp_btn");  // page 1: nothing
  EXPECT_EQ(panel->currentFrame(), 1);
  click(room, "grade1/pageNext_btn");
  EXPECT_EQ(panel->currentFrame(), 2);
  // The page sign is a clip of its own inside the panel and has to follow the panel's frame.
  EXPECT_EQ(clip(room, "grade1/page")->currentFrame(), 2);
  click(room, "grade1/pageNext_btn");  // the last page: nothing
  EXPECT_EQ(panel->currentFrame(), 2);
  // A practice opens its worksheet over the room; closing it brings the same page back.
  click(room, "grade1/btn13");
  // `worksheet()` is cast down to reach the title and the topic; a screen of another type would
  // give null and fail the next line.
  auto sheet = std::dynamic_pointer_cast<SuanSuUI>(room->worksheet());
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(built(sheet));
  EXPECT_EQ(sheet->title(), "20以内的连加连减混合");
  EXPECT_EQ(sheet->topicInfo().form, F::Pair);
  // The room leaves the stage while its worksheet is open, and the worksheet's exit puts it back.
  EXPECT_EQ(room->uiClip()->parent(), nullptr);
  click(sheet, "lianxi/exit_btn");
  EXPECT_EQ(room->uiClip()->parent(), root_.get());
  EXPECT_EQ(panel->currentFrame(), 2);
  EXPECT_TRUE(shows(room, "grade1"));
  // "return_btn" resets the panel to its first page.
  click(room, "grade1/return_btn");
  EXPECT_TRUE(shows(room, "choice"));
  EXPECT_FALSE(shows(room, "grade1"));
  click(room, "choice/grade1_btn");
  EXPECT_EQ(panel->currentFrame(), 1);
  EXPECT_EQ(clip(room, "grade1/page")->currentFrame(), 1);
  click(room, "grade1/return_btn");
  click(room, "choice/grade5_btn");
  click(room, "grade5/btn38");
  ASSERT_TRUE(built(room->worksheet()));
  EXPECT_EQ(std::static_pointer_cast<SuanSuUI>(room->worksheet())->title(), "100以内四则运算");
  // Closes the worksheet by a direct call in place of its button; the clicks that follow need the
  // room back.
  room->worksheet()->exit();
  click(room, "grade5/return_btn");
  click(room, "choice/exit_btn");
  EXPECT_TRUE(room->isClosed());
  // Closing the room itself returns the screen that was under it to the stage.
  EXPECT_EQ(beneath->parent(), root_.get());
}

}  // namespace
