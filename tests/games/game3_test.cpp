// Game 3, item sum: typing, a right and a wrong sum, the growing row, lamps.
#include "game_fixture.hpp"

#include "com/module/durudo/gameModule/Game3UI.hpp"

namespace {

using gametest::GameTest;

class Game3Test : public GameTest {
 protected:
  void type(const std::shared_ptr<Game3UI>& g, unsigned v) {
    // Taps the decimal digits from the highest down: 105 becomes n1_btn, n0_btn, n5_btn. Nothing
    // is cleared first, so digits typed earlier stay in front.
    for (char c : std::to_string(v)) click(in(g, "jsq_mc", std::string("n") + c + "_btn"));
  }
  void confirm(const std::shared_ptr<Game3UI>& g) { click(in(g, "jsq_mc", "determine_btn")); }
  static int shownItems(const std::shared_ptr<Game3UI>& g) {
    int n = 0;
    // Looks at all six items and adds 1 for each visible one, so an item shown out of turn is
    // counted too.
    for (int k = 1; k <= 6; ++k) n += find(g->uiClip(), "w" + std::to_string(k) + "_mc")->visible();
    return n;
  }
  static unsigned labelSum(const std::shared_ptr<Game3UI>& g) {
    unsigned sum = 0;
    // Takes the first currentNum() items as the shown ones and reads each value from its frame
    // label. Labels 3 and 8 give 11; a label that does not begin with a number makes stoul throw.
    for (unsigned k = 1; k <= g->currentNum(); ++k)
      sum += static_cast<unsigned>(std::stoul(find<rt::MovieClip>(g->uiClip(), "w" + std::to_string(k) + "_mc")->currentFrameLabel()));
    return sum;
  }
};

TEST_F(Game3Test, RightSumsScoreTheSumAndAddAnItemUpToSix) {
  auto g = play<Game3UI>();
  EXPECT_EQ(shownItems(g), 2);
  unsigned total = 0;
  for (int round = 1; round <= 6; ++round) {
    const unsigned sum = g->rightAnswer();
    EXPECT_EQ(sum, labelSum(g)) << "the sum is the shown items' values";
    type(g, sum);
    EXPECT_EQ(textOf(g->uiClip(), "xs_txt"), std::to_string(sum));
    confirm(g);
    // A right answer is worth its own sum, not a fixed number of points.
    total += sum;
    EXPECT_EQ(g->scores(), total);
    EXPECT_EQ(textOf(g->uiClip(), "xs_txt"), "0");
    // Rounds 1 to 4 bring the row to 3, 4, 5 and 6 items; rounds 5 and 6 leave it at six.
    EXPECT_EQ(shownItems(g), std::min(2 + round, 6));
    EXPECT_EQ(panel(g, "boy_mc")->currentLabel(), "Right");
  }
  EXPECT_EQ(panel(g, "deng_mc")->currentFrame(), 1);
  loop_.advanceFrames(30);
  EXPECT_EQ(panel(g, "boy_mc")->currentFrame(), 1) << "the characters rest again";
  EXPECT_EQ(panel(g, "dc_mc")->currentFrame(), 1);
}

TEST_F(Game3Test, AWrongSumCostsALampAndKeepsTheItems) {
  auto g = play<Game3UI>();
  const unsigned sum = g->rightAnswer();
  const int frame1 = find<rt::MovieClip>(g->uiClip(), "w1_mc")->currentFrame();
  // One above the right sum is wrong whatever items were drawn.
  type(g, sum + 1);
  confirm(g);
  EXPECT_EQ(g->scores(), 0u);
  EXPECT_EQ(g->rightAnswer(), sum);
  EXPECT_EQ(find<rt::MovieClip>(g->uiClip(), "w1_mc")->currentFrame(), frame1);
  EXPECT_EQ(panel(g, "deng_mc")->currentFrame(), 2);
  EXPECT_EQ(panel(g, "dc_mc")->currentLabel(), "Wrong");
  // A wrong answer empties the typed number too, so the next digits start afresh.
  EXPECT_EQ(g->currentAnswer(), 0u);
  // Nothing typed confirms 0, another miss; the last lamp ends play with time left.
  const int last = panel(g, "deng_mc")->totalFrames();
  // The first miss already put the lamps on frame 2, so the next one leads to frame 3. Each
  // further confirm costs one lamp until the last frame is reached.
  for (int f = 3; f <= last; ++f) confirm(g);
  EXPECT_TRUE(g->playEnded());
  EXPECT_FALSE(g->timer()->running());
  EXPECT_NE(countdown(g), "0");
  ASSERT_TRUE(resultShown(g));
}

TEST_F(Game3Test, TypingStopsAtOneHundredThousandAndClearEmpties) {
  auto g = play<Game3UI>();
  type(g, 10000);
  // Appending 0 to 10000 gives exactly 100000, which is still taken. The next digit would make it
  // 1000001 and is ignored, leaving both the number and its display as they were.
  click(in(g, "jsq_mc", "n0_btn"));
  EXPECT_EQ(g->currentAnswer(), 100000u);
  click(in(g, "jsq_mc", "n1_btn"));
  EXPECT_EQ(g->currentAnswer(), 100000u);
  EXPECT_EQ(textOf(g->uiClip(), "xs_txt"), "100000");
  click(in(g, "jsq_mc", "cancel_btn"));
  EXPECT_EQ(g->currentAnswer(), 0u);
  EXPECT_EQ(textOf(g->uiClip(), "xs_txt"), "0");
}

TEST_F(Game3Test, PauseHidesTheItemsAndTheKeysAndResumeShowsTheSameOnes) {
  auto g = play<Game3UI>();
  const unsigned sum = g->rightAnswer();
  click(g->panelNamed("exit_btn"));
  EXPECT_EQ(shownItems(g), 0);
  click(in(g, "jsq_mc", "n5_btn"));
  EXPECT_EQ(g->currentAnswer(), 0u) << "the keypad is off while paused";
  click(in(g, "zttc_mc", "return_btn"));
  EXPECT_EQ(shownItems(g), 2);
  // The same sum after resuming shows that pausing hides the question without drawing a new one.
  EXPECT_EQ(g->rightAnswer(), sum);
}

TEST_F(Game3Test, PlayAgainStartsOverWithTwoItemsAndAllLamps) {
  auto g = play<Game3UI>();
  type(g, g->rightAnswer());
  // The first confirm scores and adds a third item, the second sends an empty answer and costs a
  // lamp. Score, row and lamps have thus all moved before the restart must reset them.
  confirm(g);
  confirm(g);
  seconds(60);
  ASSERT_TRUE(resultShown(g));
  click(in(g, "gameOver_mc", "return_btn"));
  EXPECT_EQ(g->currentNum(), 2u);
  EXPECT_EQ(shownItems(g), 2);
  EXPECT_EQ(g->scores(), 0u);
  EXPECT_EQ(panel(g, "deng_mc")->currentFrame(), 1);
  // The right answer must be worked out again from the new items; one left over from the previous
  // play would not match their labels.
  EXPECT_EQ(g->rightAnswer(), labelSum(g));
}

}  // namespace
