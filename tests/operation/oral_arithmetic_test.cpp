// Spoken oral arithmetic: the 12 question types against their ranges, the words that speak them,
// and the screen from the type menu through answering, the tally and the Enter key.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "com/module/durudo/operationModule/YuYinKouSuanUI.hpp"
#include "com/utility/Arithmetic.hpp"
#include "operation/room_fixture.hpp"
#include "rt/core/number_text.hpp"
#include "rt/text/text_format.hpp"

namespace {

using Y = YuYinKouSuanUI;

// The random helpers draw from the loop's generator.
class OralArithmeticTypes : public testsupport::LoopTest {
 protected:
  OralArithmeticTypes() : LoopTest(rt::Loop::ClockKind::Virtual) {}
};

// Draws many questions of each type and checks operators, range, arithmetic and words together,
// since a question in range could still need a word that has no sound.
TEST_F(OralArithmeticTypes, EveryTypeKeepsToItsRangeAndOperators) {
  struct Case {
    int type;
    std::set<std::string> glyphs;
    int max;  // no operand and no result above it
  };
  const std::string add = Arithmetic::PLUS, sub = Arithmetic::MINUS, mul = Arithmetic::TIMES, div = Arithmetic::DIVIDE;
  const Case cases[] = {{1, {add, sub}, 5},   {2, {add}, 10},       {3, {sub}, 10},  {4, {add, sub}, 10},
                        {5, {add}, 20},       {6, {sub}, 20},       {7, {add, sub}, 20}, {8, {add}, 50},
                        {9, {sub}, 50},       {10, {add, sub}, 50}, {11, {mul}, 81}, {12, {div}, 81}};
  // The words a question may use: the operator words, the units 0 to 9 and the tens 10 to 80. 90
  // is left out because no number goes above 81.
  std::set<std::string> loaded = {"jiaSound", "jianSound", "chengSound", "dengyuSound", "chuyiSound"};
  for (int n = 0; n <= 9; ++n) loaded.insert(std::to_string(n) + "Sound");
  for (int n = 10; n <= 80; n += 10) loaded.insert(std::to_string(n) + "Sound");
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    std::map<std::string, int> seen;
    // How often each first factor and each quotient came up, for the checks on their spread after
    // the draws.
    std::map<int, int> factors, quotients;
    for (int k = 0; k < 3000; ++k) {
      const Question q = Y::question(c.type);
      // A question holds three numbers, the two operands and the result, around one operator.
      ASSERT_EQ(q.size(), 3u);
      ASSERT_EQ(q.operator_.size(), 1u);
      const std::string& g = q.operator_[0];
      ASSERT_TRUE(c.glyphs.count(g)) << g;
      ++seen[g];
      // The loop covers the result as well, so a subtraction that went below 0 or a sum over the
      // limit fails here.
      for (double v : q.numbers) {
        ASSERT_EQ(v, std::floor(v));
        ASSERT_GE(v, 0);
        ASSERT_LE(v, c.max);
      }
      const double a = q[0], b = q[1], r = q[2];
      if (g == add) {
        EXPECT_EQ(r, a + b);
      }
      if (g == sub) {
        EXPECT_EQ(r, a - b);
      }
      if (g == mul) {
        EXPECT_EQ(r, a * b);
        ASSERT_GE(a, 1);
        ASSERT_LE(a, 9);
        ASSERT_GE(b, 1);
        ASSERT_LE(b, 9);
        ++factors[static_cast<int>(a)];
      }
      if (g == div) {
        ASSERT_GE(b, 1);
        ASSERT_LE(b, 9);
        ASSERT_LE(r, 9);
        // Multiplying back shows that the division comes out even without dividing: 72 with 8 and
        // 9 passes. With a quotient of 0 the dividend must be 0 as well.
        EXPECT_EQ(a, b * r);
        ++quotients[static_cast<int>(r)];
      }
      for (const auto& w : Y::speechWords(q)) ASSERT_TRUE(loaded.count(w)) << w << " for " << a << g << b;
    }
    // Every glyph drawn was allowed, so equal counts mean that all the allowed ones came up.
    EXPECT_EQ(seen.size(), c.glyphs.size());  // mixed types ask both
    if (c.type == 11) {
      // If the seven middle factors are equally likely and the two ends have half their weight,
      // 3000 draws give about 375 fives and 188 ones, a gap that chance will hardly close.
      EXPECT_LT(factors[1], factors[5]);  // the ends come up half as often
      EXPECT_LT(factors[9], factors[5]);
    }
    if (c.type == 12) {
      EXPECT_GT(quotients[0], 0);  // a division of 0 can come
    }
  }
  // The types run from 1 to 12; a number outside gives a question without numbers.
  EXPECT_TRUE(Y::question(0).numbers.empty());
  EXPECT_TRUE(Y::question(13).numbers.empty());
}

TEST_F(OralArithmeticTypes, NumbersAndQuestionsAreSpokenWordByWord) {
  using W = std::vector<std::string>;
  EXPECT_EQ(Y::numberWords(0), W{"0Sound"});
  EXPECT_EQ(Y::numberWords(7), W{"7Sound"});
  EXPECT_EQ(Y::numberWords(30), W{"30Sound"});
  // A number is split into its tens and its units, 35 into 30 and 5. A units digit of 0 adds no
  // word, so 30 stays one word, while 0 itself is spoken. The outer parentheses keep the macro
  // from splitting its arguments at the comma in the braces.
  EXPECT_EQ(Y::numberWords(35), (W{"30Sound", "5Sound"}));
  EXPECT_EQ(Y::numberWords(81), (W{"80Sound", "1Sound"}));
  // The stored result, 39, is not among the words: speech stops after "dengyuSound" and leaves the
  // answer to the player.
  EXPECT_EQ(Y::speechWords({{35, 4, 39}, {Arithmetic::PLUS}}),
            (W{"30Sound", "5Sound", "jiaSound", "4Sound", "dengyuSound"}));
  EXPECT_EQ(Y::speechWords({{9, 3, 6}, {Arithmetic::MINUS}}), (W{"9Sound", "jianSound", "3Sound", "dengyuSound"}));
  EXPECT_EQ(Y::speechWords({{6, 7, 42}, {Arithmetic::TIMES}}), (W{"6Sound", "chengSound", "7Sound", "dengyuSound"}));
  EXPECT_EQ(Y::speechWords({{72, 8, 9}, {Arithmetic::DIVIDE}}),
            (W{"70Sound", "2Sound", "chuyiSound", "8Sound", "dengyuSound"}));
}

class OralArithmeticScreen : public roomtest::RoomTest {
 protected:
  // The screen is released first, while the fixture's stage and loop are still there.
  void TearDown() override {
    screen.reset();
    RoomTest::TearDown();
  }
  // A failed check in here returns from this helper alone, not from the test that called it.
  void open() {
    screen = rt::make<Y>(beneath);
    ASSERT_TRUE(built(screen));
  }
  void start(int type) {
    // Types 7 to 12 are on the second page. One click is enough from the first page, so call this
    // on a menu that has not been paged yet.
    if (type > 6) click(screen, "ui1/pageNext_btn");
    click(screen, "ui1/btn" + std::to_string(type));
  }
  void type(const std::string& digits) {
    // Clicks one key per character: "73" clicks "ui2/input7" and then "ui2/input3".
    for (char d : digits) click(screen, std::string("ui2/input") + d);
  }
  std::shared_ptr<rt::TextField> answerField() { return std::static_pointer_cast<rt::TextField>(find(screen, "ui2/answer_txt")); }
  // The key event goes to the stage, not to the answer field, so no field needs the focus.
  void enter() { stage_->dispatchEvent(rt::KeyboardEvent(rt::events::kKeyDown, rt::keys::kEnter)); }
  // The answer to the question now showing. Read it before the effect ends, because the next
  // question then takes its place.
  std::string expected() { return rt::numberText(screen->current().result()); }
  // Runs the effect clip to the end of its right or wrong segment.
  void finishAnimation() { frames(70); }

  std::shared_ptr<Y> screen;
};

TEST_F(OralArithmeticScreen, TheTypeMenuPagesAndAButtonStartsARun) {
  open();
  EXPECT_EQ(beneath->parent(), nullptr);
  EXPECT_TRUE(shows(screen, "ui1"));
  EXPECT_FALSE(shows(screen, "ui2"));
  EXPECT_FALSE(shows(screen, "ui3"));
  EXPECT_EQ(find(screen, "cursor_mc")->x(), Y::kCaretHidden);
  // -1 means that no type has been chosen, here and again after the run is left.
  EXPECT_EQ(screen->type(), -1);
  EXPECT_FALSE(find(screen, "ui1/pageUp_btn")->visible());
  click(screen, "ui1/pageNext_btn");
  EXPECT_EQ(clip(screen, "ui1")->currentFrame(), 2);
  EXPECT_TRUE(find(screen, "ui1/pageUp_btn")->visible());
  EXPECT_FALSE(find(screen, "ui1/pageNext_btn")->visible());
  click(screen, "ui1/btn12");
  EXPECT_EQ(screen->type(), 12);
  EXPECT_FALSE(shows(screen, "ui1"));
  EXPECT_TRUE(shows(screen, "ui2"));
  const Question& q = screen->current();
  EXPECT_EQ(text(screen, "ui2/timu_txt"),
            rt::numberText(q[0]) + " " + Arithmetic::DIVIDE + " " + rt::numberText(q[1]) + " =");
  EXPECT_EQ(screen->spokenWords(), Y::speechWords(q));
  EXPECT_EQ(find(screen, "cursor_mc")->x(), Y::kCaretStart);
  // While a question waits, the effect clip rests on frame 2, apart from its "right" and "wrong"
  // segments.
  EXPECT_EQ(clip(screen, "ui2/effect_mc")->currentFrame(), 2);
  // Moves the virtual clock by exactly three seconds, so the time can be compared as a fixed text.
  loop_.advance(3000);
  EXPECT_EQ(text(screen, "ui2/time_txt"), "00:00:03");
  EXPECT_EQ(screen->seconds(), 3);
}

TEST_F(OralArithmeticScreen, DigitsMakeAnAnswerBelowAHundred) {
  open();
  start(2);
  // The field goes from "0" to "7" to "73". A further 5 would make 735, which is over the limit of
  // two digits, so the text stays.
  type("0");
  type("7");
  EXPECT_EQ(answerField()->text(), "7");  // the leading 0 goes
  type("3");
  type("5");  // a third digit is ignored
  EXPECT_EQ(answerField()->text(), "73");
  click(screen, "ui2/cancel_btn");
  EXPECT_EQ(answerField()->text(), "");
  type("9");
  type("9");
  EXPECT_EQ(answerField()->text(), "99");
  // The caret stays at the start until the field is tapped, then follows the text.
  EXPECT_EQ(find(screen, "cursor_mc")->x(), Y::kCaretStart);
  click(screen, "ui2/cancel_btn");
  // The tap makes the caret follow the text; the digits typed before it left the caret at its
  // start.
  answerField()->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  type("4");
  // The caret lies outside the field, so the end of the text, its width plus 2, is turned into
  // stage coordinates before the comparison.
  EXPECT_NEAR(find(screen, "cursor_mc")->x(), answerField()->localToGlobal({answerField()->textWidth() + 2, 0}).x, 1e-6);
}

TEST_F(OralArithmeticScreen, ARightAnswerCountsAndTheNextQuestionFollowsTheAnimation) {
  open();
  start(5);
  // The answer is worked out from the current question and then typed on the digit buttons.
  type(expected());
  click(screen, "ui2/sure_btn");
  EXPECT_EQ(screen->rightCount(), 1);
  EXPECT_EQ(screen->wrongCount(), 0);
  EXPECT_EQ(clip(screen, "ui2/effect_mc")->currentLabel(), "right");
  EXPECT_EQ(find(screen, "cursor_mc")->x(), Y::kCaretHidden);
  EXPECT_FALSE(screen->waitingForAnswer());
  // Nothing of the panel works during the animation, "over_btn" included.
  click(screen, "ui2/over_btn");
  type("1");
  EXPECT_FALSE(shows(screen, "ui3"));
  // `expected()` still gives the old answer, so besides the ignored digit this shows that the
  // question has not changed during the animation.
  EXPECT_EQ(answerField()->text(), expected());
  finishAnimation();
  EXPECT_TRUE(screen->waitingForAnswer());
  EXPECT_EQ(answerField()->text(), "");
  EXPECT_EQ(screen->spokenWords(), Y::speechWords(screen->current()));
}

TEST_F(OralArithmeticScreen, AWrongOrEmptyAnswerShowsTheResultInRed) {
  open();
  start(3);
  click(screen, "ui2/sure_btn");  // empty
  EXPECT_EQ(screen->wrongCount(), 1);
  EXPECT_EQ(answerField()->text(), expected());
  // This is the format of the text that shows. The check after the animation reads the default
  // format, which new text takes on, and that must be black again so that the next answer is not
  // red.
  EXPECT_EQ(answerField()->getTextFormat().color, 0xFF0000u);
  EXPECT_EQ(clip(screen, "ui2/effect_mc")->currentLabel(), "wrong");
  finishAnimation();
  EXPECT_TRUE(screen->waitingForAnswer());
  EXPECT_EQ(answerField()->defaultTextFormat().color, 0x000000u);
  // A wrong number counts as wrong too.
  const int wrong = static_cast<int>(screen->current().result()) + 1;
  type(std::to_string(wrong));
  click(screen, "ui2/sure_btn");
  EXPECT_EQ(screen->wrongCount(), 2);
  EXPECT_EQ(screen->rightCount(), 0);
}

TEST_F(OralArithmeticScreen, TheTallyStopsTheRunAndAgainAsksTheSameQuestion) {
  open();
  start(11);
  type(expected());
  click(screen, "ui2/sure_btn");
  finishAnimation();
  loop_.advance(2000);
  // A copy, not a reference, so that it keeps the numbers whatever the screen does with its
  // current question.
  const Question asked = screen->current();
  click(screen, "ui2/over_btn");
  EXPECT_TRUE(shows(screen, "ui3"));
  EXPECT_EQ(text(screen, "ui3/rightNum_txt"), "1");
  EXPECT_EQ(text(screen, "ui3/wrongNum_txt"), "0");
  // Noted after the tally opens, then compared three virtual seconds later.
  const int seconds = screen->seconds();
  loop_.advance(3000);
  EXPECT_EQ(screen->seconds(), seconds);  // the clock stopped
  enter();                                // and Enter answers nothing
  // The one right answer from before is still the whole tally.
  EXPECT_EQ(screen->rightCount() + screen->wrongCount(), 1);
  click(screen, "ui3/again_btn");
  EXPECT_FALSE(shows(screen, "ui3"));
  // Starting again clears the counts and the clock but keeps the question that was left
  // unanswered.
  EXPECT_EQ(screen->current().numbers, asked.numbers);
  EXPECT_EQ(screen->rightCount(), 0);
  EXPECT_EQ(text(screen, "ui2/time_txt"), "00:00:00");
  EXPECT_TRUE(screen->waitingForAnswer());
  click(screen, "ui2/over_btn");
  click(screen, "ui3/exit_btn");
  EXPECT_TRUE(shows(screen, "ui1"));
  EXPECT_FALSE(shows(screen, "ui2"));
  EXPECT_EQ(clip(screen, "ui1")->currentFrame(), 2);  // the page where it was left
  EXPECT_EQ(screen->type(), -1);
  click(screen, "ui1/exit_btn");
  EXPECT_TRUE(screen->isClosed());
  EXPECT_EQ(beneath->parent(), root_.get());
}

TEST_F(OralArithmeticScreen, EnterAnswersOnlyWhileAQuestionWaits) {
  open();
  enter();  // the type menu shows
  start(8);
  type(expected());
  // Noted just before Enter. The "sure_btn" hides the caret when it answers, whereas Enter must
  // leave it where it is.
  const double caretAt = find(screen, "cursor_mc")->x();
  enter();
  EXPECT_EQ(screen->rightCount(), 1);
  EXPECT_EQ(find(screen, "cursor_mc")->x(), caretAt);
  enter();  // during the animation
  // The total stays at 1, so the second Enter counted neither as right nor as wrong.
  EXPECT_EQ(screen->rightCount() + screen->wrongCount(), 1);
}

}  // namespace
