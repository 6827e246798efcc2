// Game 6, falling answer: the turn's questions, steering, landings decided by drawn pixels, the
// countdown held through a reaction, lamps, the countdown's end, pause and leaving.
#include "game_fixture.hpp"

#include <set>

#include "com/module/durudo/gameModule/Game6UI.hpp"
#include "com/module/durudo/util/HitTestAdapter.hpp"

namespace {

using gametest::GameTest;

// Tests play by clicking the game's own buttons and read the outcome back from the children, the
// falling number and the panels. A turn runs as steer, fall, landing, reaction; matching, steerTo,
// dropTo and fallUntilLanded cover the first three, and each test then advances the frames of the
// reaction itself.
class Game6Test : public GameTest {
 protected:
  // Plays game 6 at a difficulty (empty: the play button, no difficulty chosen).
  std::shared_ptr<Game6UI> start(const std::string& difficulty = "") {
    auto g = open<Game6UI>();
    if (difficulty.empty()) {
      click(in(g, "gameStart_mc", "play_btn"));
    } else {
      click(in(g, "gameStart_mc", "ndxz_btn"));
      click(in(g, "ndxz_mc", difficulty));
    }
    return g;
  }
  static std::string question(const Answer::Kid& kid) { return textOf(kid.mc, "tm_txt"); }
  // A child without a clip, or a clip without pz_mc, counts as not shown, so a false result does
  // not prove that the question's clip is still there.
  static bool questionShown(const Answer::Kid& kid) {
    auto pz = kid.mc ? kid.mc->getChild<rt::MovieClip>("pz_mc") : nullptr;
    return pz && pz->visible();
  }
  // The falling number is known only by its text, so the answers are compared as text. Returns the
  // column from 0 to 3, or -1 when no child matches; were two to match, the later one would win.
  static int matching(const std::shared_ptr<Game6UI>& g) {
    int k = -1;
    for (int i = 0; i < 4; ++i)
      if (std::to_string(g->kids()[static_cast<std::size_t>(i)].answer) == g->answer()->text()->text()) k = i;
    return k;
  }
  // At most one of the two loops runs, a click per column. The column must be 0 to 3, and the
  // number neither landed nor paused: clicks then move nothing and the loop would not end.
  void steerTo(const std::shared_ptr<Game6UI>& g, int column) {
    while (g->answer()->column() < column) click(find(g->uiClip(), "right_btn"));
    while (g->answer()->column() > column) click(find(g->uiClip(), "left_btn"));
  }
  // Steers the number into a column and most of the way down, short of the boards.
  void dropTo(const std::shared_ptr<Game6UI>& g, int column) {
    steerTo(g, column);
    // The first child's top serves for all four columns. A down click adds 5, so with a height of
    // 30 and a child at y 300 the clicks stop at 260 or less than 5 beyond it, leaving a gap that
    // the fall itself must close.
    while (g->answer()->text()->y() + g->answer()->text()->height() + 10 < g->kids()[0].mc->y())
      click(find(g->uiClip(), "down_btn"));
  }
  // Frames until the number lands (at most 400).
  void fallUntilLanded(const std::shared_ptr<Game6UI>& g) {
    // One frame at a time, so the loop stops on the very frame of the landing and the caller has
    // the whole reaction still ahead. The assertion below returns from this helper only, not from
    // the test that called it.
    for (int f = 0; f < 400 && !g->answer()->landed(); ++f) loop_.advanceFrames(1);
    ASSERT_TRUE(g->answer()->landed()) << "y " << g->answer()->text()->y() << " locked " << g->answer()->locked()
                                       << " column " << g->answer()->column() << " ended " << g->playEnded();
  }
};

TEST_F(Game6Test, EachTurnsAnswersAreDistinctAndTheNumberMatchesExactlyOneChild) {
  auto g = start();
  EXPECT_EQ(g->gameId(), 1006u);
  for (int turn = 0; turn < 20; ++turn) {
    // A set drops repeats, so a size of 4 means four different answers; with 12, 7, 12 and 30 it
    // would be 3.
    std::set<unsigned> answers;
    for (const auto& kid : g->kids()) {
      answers.insert(kid.answer);
      EXPECT_NE(question(kid).find("=?"), std::string::npos);
    }
    EXPECT_EQ(answers.size(), 4u);
    // Still four on the twentieth turn: the list holds one turn's questions and does not grow from
    // turn to turn.
    EXPECT_EQ(g->testArray().size(), 4u);
    int matches = 0;
    for (const auto& kid : g->kids()) matches += std::to_string(kid.answer) == g->answer()->text()->text();
    EXPECT_EQ(matches, 1);
    // Land it on its child and let the reaction end: the next turn draws anew.
    dropTo(g, matching(g));
    fallUntilLanded(g);
    // Enough frames to outlast the reaction. The new number is already falling during those left
    // over, which is why the next dropTo starts from wherever it has got to.
    loop_.advanceFrames(60);
  }
}

TEST_F(Game6Test, DifficultyChoosesTheOperation) {
  const struct {
    const char* difficulty;
    bool times, divide;
  } cases[] = {{"cheng", true, false}, {"chu", false, true}, {"chengchu", true, true}};
  for (const auto& c : cases) {
    auto g = start(c.difficulty);
    // Gathered over all 15 turns, that is 60 questions, so that the mixed difficulty has ample
    // chance to show both signs. They are compared for equality below: a sign that should not
    // appear fails as well as one that is missing.
    bool sawTimes = false, sawDivide = false;
    for (int turn = 0; turn < 15; ++turn) {
      for (const auto& kid : g->kids()) {
        const std::string q = question(kid);
        sawTimes |= q.find("×") != std::string::npos;
        sawDivide |= q.find("÷") != std::string::npos;
        if (q.find("÷") != std::string::npos) {
          // The equals sign belongs to the search: "40÷10=" has a zero right before it and is
          // fine, while "÷0=" is found only when the whole divisor is 0.
          EXPECT_EQ(q.find("÷0="), std::string::npos) << q;
        }
      }
      dropTo(g, matching(g));
      fallUntilLanded(g);
      loop_.advanceFrames(60);
    }
    EXPECT_EQ(sawTimes, c.times) << c.difficulty;
    EXPECT_EQ(sawDivide, c.divide) << c.difficulty;
    // Leaving by the pause dialog puts the park's clip back, and the next difficulty opens its
    // game over that same clip.
    click(g->panelNamed("exit_btn"));
    click(in(g, "zttc_mc", "exit_btn"));
  }
}

TEST_F(Game6Test, SteeringMovesBetweenColumnsStopsAtTheEndsAddsDownStepsAndIsOffWhenPausedOrLanded) {
  auto g = start();
  auto* a = g->answer();
  auto number = a->text();
  steerTo(g, 0);
  const double x0 = number->x();
  // Already in the first column, so this click must change neither the index nor the position.
  // Both are checked, since one could move without the other.
  click(find(g->uiClip(), "left_btn"));
  EXPECT_EQ(a->column(), 0);
  EXPECT_EQ(number->x(), x0);
  const auto& kid2 = g->kids()[1];
  click(find(g->uiClip(), "right_btn"));
  EXPECT_EQ(a->column(), 1);
  // The number is centred on its child, so the centres are compared, not the left edges: a child
  // at x 200 and 100 wide has its centre at 250, which puts a number 30 wide at x 235.
  EXPECT_DOUBLE_EQ(number->x() + number->width() / 2, kid2.mc->x() + kid2.mc->width() / 2);
  steerTo(g, 3);
  const double x3 = number->x();
  click(find(g->uiClip(), "right_btn"));
  EXPECT_EQ(a->column(), 3);
  EXPECT_EQ(number->x(), x3);
  const double y = number->y();
  for (int k = 0; k < 3; ++k) click(find(g->uiClip(), "down_btn"));
  EXPECT_DOUBLE_EQ(number->y(), y + 15);

  // exit_btn is the pause button during play. It opens zttc_mc, whose return_btn resumes and whose
  // exit_btn leaves.
  click(g->panelNamed("exit_btn"));
  click(find(g->uiClip(), "left_btn"));
  click(find(g->uiClip(), "down_btn"));
  EXPECT_EQ(a->column(), 3);
  EXPECT_DOUBLE_EQ(number->y(), y + 15);
  loop_.advanceFrames(10);
  EXPECT_DOUBLE_EQ(number->y(), y + 15) << "no fall while paused";
  click(in(g, "zttc_mc", "return_btn"));

  fallUntilLanded(g);
  const double landedX = number->x(), landedY = number->y();
  // From the last column a left and a right click would cancel out in x, so this round shows
  // through y that the down button is off. The single left click after the resume is the one that
  // tests x.
  for (const char* b : {"left_btn", "down_btn", "right_btn"}) click(find(g->uiClip(), b));
  // A pause and resume during the reaction does not free it either.
  click(g->panelNamed("exit_btn"));
  click(in(g, "zttc_mc", "return_btn"));
  click(find(g->uiClip(), "left_btn"));
  // Few enough frames that the reaction is still running; once it ended, the position read here
  // would be that of the next number.
  loop_.advanceFrames(3);
  EXPECT_EQ(number->x(), landedX) << "a landed number is not steered";
  EXPECT_EQ(number->y(), landedY);
}

TEST_F(Game6Test, ARightLandingScoresTenAndHoldsTheCountdownUntilTheReactionEnds) {
  auto g = start();
  const int k = matching(g);
  const auto& kid = g->kids()[static_cast<std::size_t>(k)];
  steerTo(g, k);
  fallUntilLanded(g);
  // Read on the landing frame, after whatever the fall itself used up, so the comparison a second
  // later covers the reaction alone.
  const std::string held = countdown(g);
  EXPECT_EQ(g->scores(), 10u);
  EXPECT_EQ(textOf(g->uiClip(), "scores_txt"), "10");
  // The frames from kRightFrame up to, but not including, kWrongFrame belong to the right
  // reaction, so this pair of bounds tells which of the two reactions is playing.
  EXPECT_GE(kid.mc->currentFrame(), Game6UI::kRightFrame);
  EXPECT_LT(kid.mc->currentFrame(), Game6UI::kWrongFrame);
  EXPECT_FALSE(questionShown(kid));
  EXPECT_FALSE(g->countdownAttached());
  EXPECT_EQ(panel(g, "deng_mc")->currentFrame(), 1) << "right landings light no lamp";
  // The number fades where it landed.
  loop_.advance(1000);
  // The small margin allows for rounding in a fade made of many small steps.
  EXPECT_LE(g->answer()->text()->alpha(), 0.0 + 1e-9);
  EXPECT_EQ(countdown(g), held) << "no countdown through the reaction";
  // The right reaction's span and two frames more, less 24 for the part that the second above has
  // already played. The next turn is then set up but only just begun, which the small y below
  // relies on.
  loop_.advanceFrames(Game6UI::kRightLast - Game6UI::kRightFrame + 2 - 24);
  EXPECT_TRUE(g->countdownAttached());
  EXPECT_TRUE(questionShown(kid));
  EXPECT_FALSE(g->answer()->landed());
  EXPECT_LT(g->answer()->text()->y(), 10) << "a new number falls from the top";
  EXPECT_DOUBLE_EQ(g->answer()->text()->alpha(), 1);
}

TEST_F(Game6Test, TheNumberLandsOnDrawnPixelsOnlyNotOnABoxsTransparentCorner) {
  auto g = start();
  auto number = g->answer()->text();
  const auto& kid = g->kids()[0];
  // A fixed digit, so that the width and the drawn pixels do not depend on the answer this turn
  // happened to draw.
  number->setText("8");
  // Beside the head, below the board: inside the child's box, over no drawn pixel.
  number->setX(kid.mc->x() - number->width() / 2 + 20);
  number->setY(kid.mc->y() + 80);
  // Without overlapping boxes the miss below would prove nothing about pixels.
  ASSERT_TRUE(number->getBounds(stage_.get()).intersects(kid.mc->getBounds(stage_.get())));
  EXPECT_FALSE(HitTestAdapter::hitTest(*number, *kid.mc));
  // step() is called directly, so one step of the fall is tried at this spot without running the
  // loop, which would carry the number further.
  g->answer()->step();
  EXPECT_FALSE(g->answer()->landed());
  // Over the board's middle.
  number->setX(kid.mc->x() + 50);
  number->setY(kid.mc->y() + 4);
  g->answer()->step();
  EXPECT_TRUE(g->answer()->landed());
}

TEST_F(Game6Test, WrongLandingsLightLampsAndTheLastLampEndsPlay) {
  auto g = start();
  auto lamps = panel(g, "deng_mc");
  // Frame 1 shows no lamp and each wrong landing moves on one frame, so play ends on landing
  // number last - 1: a clip of 4 frames allows three, ending on frames 2, 3 and 4.
  const int last = lamps->totalFrames();
  for (int n = 1; n < last; ++n) {
    const int k = matching(g);
    // A neighbouring column: 1 when the match is in column 0, otherwise the one to its left. It
    // stays within 0 to 3 and is sure to be wrong, because exactly one child matches.
    steerTo(g, k == 0 ? 1 : k - 1);
    fallUntilLanded(g);
    EXPECT_EQ(lamps->currentFrame(), n + 1);
    const auto& kid = g->kids()[static_cast<std::size_t>(k == 0 ? 1 : k - 1)];
    if (n + 1 < last) {
      EXPECT_GE(kid.mc->currentFrame(), Game6UI::kWrongFrame);
      EXPECT_FALSE(g->playEnded());
      // The wrong reaction runs to the clip's last frame, and two more frames bring the next turn.
      // Sooner, matching() would still read the number that has just landed.
      loop_.advanceFrames(kid.mc->totalFrames() - Game6UI::kWrongFrame + 2);
    }
  }
  EXPECT_TRUE(g->playEnded());
  EXPECT_FALSE(g->timer()->running());
  EXPECT_EQ(g->scores(), 0u);
  ASSERT_TRUE(resultShown(g));
  // The reaction that ends play draws no further turn.
  loop_.advanceFrames(80);
  EXPECT_FALSE(g->countdownAttached());
  // Time for a second upload to reach the service, so that the count of one means play ended once.
  pumpFor(50);
  EXPECT_EQ(uploads(), 1u);
}

TEST_F(Game6Test, TheCountdownsEndFinishesPlayAndPlayAgainStartsFresh) {
  auto g = start();
  seconds(60);
  EXPECT_TRUE(g->playEnded());
  for (const auto& kid : g->kids()) EXPECT_FALSE(questionShown(kid));
  ASSERT_TRUE(resultShown(g));
  const double y = g->answer()->text()->y();
  loop_.advanceFrames(20);
  EXPECT_EQ(g->answer()->text()->y(), y) << "the number stops with play";
  // On the result panel return_btn plays again without passing through the start menu; its
  // exit_btn is the one that leaves.
  click(in(g, "gameOver_mc", "return_btn"));
  EXPECT_EQ(countdown(g), "60");
  EXPECT_EQ(g->scores(), 0u);
  EXPECT_TRUE(g->timer()->running());
  EXPECT_EQ(panel(g, "deng_mc")->currentFrame(), 1);
  loop_.advanceFrames(5);
  EXPECT_GT(g->answer()->text()->y(), 0);
}

TEST_F(Game6Test, PauseHidesTheQuestionsAndAReactionEndingMeanwhileStaysHiddenUntilResume) {
  auto g = start();
  const int k = matching(g);
  steerTo(g, k);
  fallUntilLanded(g);
  // Paused on the landing frame, with the whole reaction ahead, so the reaction ends and the next
  // turn is drawn while the dialog is still open.
  click(g->panelNamed("exit_btn"));
  for (const auto& kid : g->kids()) EXPECT_FALSE(questionShown(kid));
  EXPECT_FALSE(g->timer()->running());
  loop_.advanceFrames(60);  // the reaction ends and sets up the next turn
  // Setting up a turn would normally show its number and questions; under a pause they have to
  // stay hidden, or the child could work out the answer with the clock stopped.
  EXPECT_FALSE(g->answer()->text()->visible());
  for (const auto& kid : g->kids()) EXPECT_FALSE(questionShown(kid));
  const double y = g->answer()->text()->y();
  loop_.advanceFrames(10);
  EXPECT_EQ(g->answer()->text()->y(), y);
  click(in(g, "zttc_mc", "return_btn"));
  for (const auto& kid : g->kids()) EXPECT_TRUE(questionShown(kid));
  loop_.advanceFrames(1);
  EXPECT_GT(g->answer()->text()->y(), y);
}

TEST_F(Game6Test, LeavingMidwayStopsEveryTimerAndTheFall) {
  auto g = start();
  steerTo(g, matching(g));
  fallUntilLanded(g);
  // Left in mid-reaction, when the fade and the child's animation are under way and the countdown
  // is held, so that closing has the most to stop.
  click(g->panelNamed("exit_btn"));
  click(in(g, "zttc_mc", "exit_btn"));
  EXPECT_TRUE(g->isClosed());
  EXPECT_EQ(park_->parent(), root_.get());
  EXPECT_FALSE(g->timer()->running());
  EXPECT_FALSE(g->countdownAttached());
  // The game may have dropped its number on closing. If it is still there, its alpha is noted and
  // must not change; if not, there is no fade left to check.
  auto number = g->answer() ? g->answer()->text() : nullptr;
  const double alpha = number ? number->alpha() : 0;
  // Advanced both by time and by frames. Either is long enough for a fade or a reaction that had
  // survived the close to show itself.
  loop_.advance(2000);
  loop_.advanceFrames(80);
  if (number) {
    EXPECT_EQ(number->alpha(), alpha) << "the fade stopped with the game";
  }
  // The ten points of the landing stay in the game, yet leaving midway sends no score.
  EXPECT_EQ(g->scores(), 10u);
  EXPECT_EQ(uploads(), 0u);
}

}  // namespace
