// Game 2, bat shooting: the hit rule, distractors, misses and lamps, movement and pausing.
#include "game_fixture.hpp"

#include <set>

#include "com/module/durudo/gameModule/Game2UI.hpp"
#include "com/module/durudo/gameModule/Prey.hpp"
#include "rt/display/display_events.hpp"

namespace {

using gametest::GameTest;

class Game2Test : public GameTest {
 protected:
  // The inner comparison tells whether the bat carries the right answer, the outer one whether
  // that is what the caller wants. With false it returns the first distractor in the list; when no
  // bat fits it returns null.
  static std::shared_ptr<Prey> batWith(const std::shared_ptr<Game2UI>& g, bool answer) {
    for (const auto& b : g->liveBats())
      if ((b->getAnswer() == g->rightAnswer()) == answer) return b;
    return nullptr;
  }
  // A tap on a bat reaches the bat and then the game clip, as a real tap does.
  static void tap(const std::shared_ptr<rt::DisplayObject>& target) {
    // Callers pass either a bat or a plain display object. A Prey is swapped for its clip, which
    // is where the click has to be sent; anything else is clicked as it is.
    auto clipOf = std::dynamic_pointer_cast<Prey>(target);
    click(clipOf ? std::static_pointer_cast<rt::DisplayObject>(clipOf->clip()) : target);
  }
  static void expectSixDistinctWithOneAnswer(const std::shared_ptr<Game2UI>& g) {
    std::set<unsigned> shown;
    int answers = 0;
    for (const auto& b : g->liveBats()) {
      shown.insert(b->getAnswer());
      // The comparison adds 1 or 0, so the total is the number of bats showing the right answer. A
      // set size of 6 beside it proves that no two bats share a number.
      answers += b->getAnswer() == g->rightAnswer();
    }
    EXPECT_EQ(g->liveBats().size(), 6u);
    EXPECT_EQ(shown.size(), 6u);
    EXPECT_EQ(answers, 1);
  }
};

TEST_F(Game2Test, HittingTheAnswerScoresAndBringsAFreshBatAndQuestion) {
  auto g = play<Game2UI>();
  expectSixDistinctWithOneAnswer(g);
  // No frames are advanced between the rounds, so hit bats may pile up in dyingBats() while the
  // live list is filled back to six after each hit. The whole check runs again every round because
  // the question changes too.
  for (int round = 1; round <= 5; ++round) {
    auto hit = batWith(g, true);
    ASSERT_TRUE(hit);
    tap(hit);
    EXPECT_EQ(g->scores(), static_cast<unsigned>(round));
    EXPECT_EQ(std::count(g->liveBats().begin(), g->liveBats().end(), hit), 0);
    EXPECT_EQ(std::count(g->dyingBats().begin(), g->dyingBats().end(), hit), 1);
    EXPECT_FALSE(hit->moving());
    expectSixDistinctWithOneAnswer(g);
  }
  EXPECT_EQ(panel(g, "deng_mc")->currentFrame(), 1);
  // The hit animation ends on frame 33, which takes the dying bats away.
  loop_.advanceFrames(20);
  EXPECT_TRUE(g->dyingBats().empty());
  // Dying bats have to leave the container as well as the list, otherwise more than the six live
  // clips would remain here.
  EXPECT_EQ(panel(g, "objContainer")->numChildren(), 6);
}

TEST_F(Game2Test, AMissCostsALampAndTheLastLampEndsPlayWithTimeLeft) {
  auto g = play<Game2UI>();
  auto lamps = panel(g, "deng_mc");
  const int last = lamps->totalFrames();
  unsigned shots = 0;
  // The lamps start on frame 1 and each miss moves them one frame on, so reaching the last frame
  // takes one miss fewer than there are frames. With four frames, misses 1, 2 and 3 lead to frames
  // 2, 3 and 4.
  for (int miss = 1; miss < last; ++miss) {
    auto bat = batWith(g, false);
    // Read again before every tap, so after the loop it holds the count just before the last miss.
    shots = g->shotsFired();
    tap(bat);
    EXPECT_EQ(lamps->currentFrame(), miss + 1);
    EXPECT_EQ(g->scores(), 0u);
    EXPECT_EQ(std::count(g->liveBats().begin(), g->liveBats().end(), bat), 1) << "a missed bat flies on";
  }
  EXPECT_TRUE(g->playEnded());
  EXPECT_EQ(g->shotsFired(), shots + 1) << "the last miss is heard, once";
  EXPECT_NE(countdown(g), "0");
  EXPECT_FALSE(g->timer()->running());
  for (const auto& b : g->liveBats()) EXPECT_FALSE(b->moving());
  ASSERT_TRUE(resultShown(g));
}

TEST_F(Game2Test, OnlyTheTapAfterStartOrResumeOrMusicSoundsNoShot) {
  auto g = open<Game2UI>();
  tap(in(g, "gameStart_mc", "play_btn"));
  // The music switch is tapped during play, when a tap elsewhere on the game clip would count as a
  // shot.
  tap(panel(g, "horn"));
  EXPECT_EQ(g->shotsFired(), 0u) << "the starting tap and the music switch";
  tap(g->uiClip());
  tap(g->liveBats().front());
  // Two taps give two shots, although the second passes through both the bat and the game clip; it
  // must not be counted at each of them.
  EXPECT_EQ(g->shotsFired(), 2u);
  tap(g->panelNamed("exit_btn"));
  tap(in(g, "zttc_mc", "return_btn"));
  EXPECT_EQ(g->shotsFired(), 2u) << "pausing and resuming";
  // The silence covers just the tap that resumed the game, and the next one sounds again.
  tap(g->uiClip());
  EXPECT_EQ(g->shotsFired(), 3u);
}

TEST_F(Game2Test, PauseHidesBatsAndQuestionAndResumeMovesThemOnFromWhereTheyWere) {
  auto g = play<Game2UI>();
  loop_.advanceFrames(3);
  auto bat = g->liveBats().front();
  const double x = bat->x();
  tap(g->panelNamed("exit_btn"));
  EXPECT_FALSE(bat->visible());
  EXPECT_FALSE(find(g->uiClip(), "tm_txt")->visible());
  loop_.advanceFrames(10);
  // An exact comparison is right here, since a paused bat takes no step at all.
  EXPECT_EQ(bat->x(), x);
  tap(in(g, "zttc_mc", "return_btn"));
  EXPECT_TRUE(bat->visible());
  EXPECT_TRUE(find(g->uiClip(), "tm_txt")->visible());
  loop_.advanceFrames(1);
  EXPECT_NE(bat->x(), x);
  loop_.advanceFrames(20);
  EXPECT_EQ(textOf(bat->clip(), "wb_txt"), std::to_string(bat->getAnswer())) << "the number survives the flight frames";
  EXPECT_TRUE(find(bat->clip(), "wb_txt")->visible());
}

TEST_F(Game2Test, BatsBounceFivePointsInsideTheEdges) {
  auto g = play<Game2UI>();
  auto bat = g->liveBats().front();
  const double w = bat->width(), h = bat->height();
  struct Case {
    double x, y;
    int vx, vy;
    double wantX, wantY;
    int wantVx, wantVy;
  };
  // The field is 1280 by 800. In the first case x goes from 2 to -1, which is under 5, so the bat
  // is put at 5 and its speed turns from -3 to 3. In the second, 1280 - w - 1 + 4 passes the right
  // limit and is set back to 1280 - w - 5. The last case stays clear of every edge and keeps both
  // speeds, and each bounce leaves the other axis unchanged.
  for (auto c : {Case{2, 300, -3, 1, 5, 301, 3, 1}, Case{1280 - w - 1, 300, 4, -1, 1280 - w - 5, 299, -4, -1},
                 Case{500, 1, 2, -4, 502, 5, 2, 4}, Case{500, 800 - h - 2, -1, 5, 499, 800 - h - 5, -1, -5},
                 Case{400, 300, 5, -5, 405, 295, 5, -5}}) {
    bat->setX(c.x);
    bat->setY(c.y);
    bat->setVelocity(c.vx, c.vy);
    // Called directly, so the bat makes exactly one move from the position and speed just set,
    // without waiting for a frame.
    bat->step();
    EXPECT_DOUBLE_EQ(bat->x(), c.wantX) << c.x;
    EXPECT_DOUBLE_EQ(bat->y(), c.wantY) << c.y;
    EXPECT_EQ(bat->vx(), c.wantVx) << c.x;
    EXPECT_EQ(bat->vy(), c.wantVy) << c.y;
  }
}

TEST_F(Game2Test, DistractorsStayNearTheAnswerAndNeverNegative) {
  auto g = play<Game2UI>();
  auto bat = g->liveBats().front();
  // 0 and 3 lie close enough to zero for the lower bound to go negative, while 45 leaves the whole
  // span from 35 to 65 open.
  for (unsigned answer : {0u, 3u, 45u}) {
    for (int round = 0; round < 40; ++round) {
      // Starts a new list of distractors. Within a round six calls must yield six different
      // numbers, while separate rounds may repeat them.
      Prey::newTest();
      for (int k = 0; k < 6; ++k) {
        bat->updateAnswer(answer);
        const unsigned d = bat->getAnswer();
        EXPECT_NE(d, answer);
        // This bound also catches a negative result: wrapped into an unsigned it would be huge.
        // For an answer of 3 the limit is 23.
        EXPECT_LE(d, answer + 20);
        // Both sides are widened to a signed type first, because 3 - 10 in unsigned arithmetic
        // would wrap to a huge number and the check would fail for good values.
        EXPECT_GE(static_cast<long long>(d), static_cast<long long>(answer) - 10);
      }
      EXPECT_EQ(std::set<unsigned>(Prey::testList().begin(), Prey::testList().end()).size(), 6u);
    }
  }
}

TEST_F(Game2Test, MovingThePointerMovesTheCrosshairAndBatsTurnItRed) {
  auto g = play<Game2UI>();
  rt::MouseEvent move(rt::events::kMouseMove);
  move.stageX = 300;
  move.stageY = 250;
  g->uiClip()->dispatchEvent(move);
  auto gun = panel(g, "gun_mc");
  EXPECT_EQ(gun->x(), 300);
  EXPECT_EQ(gun->y(), 250);
  EXPECT_FALSE(gun->mouseEnabled()) << "taps go through the crosshair";
  rt::MouseEvent over(rt::events::kMouseOver);
  // The event goes to the bat's clip and not to the crosshair, which changes frame although the
  // pointer event was sent elsewhere.
  g->liveBats().front()->clip()->dispatchEvent(over);
  EXPECT_EQ(gun->currentFrame(), 2);
  rt::MouseEvent out(rt::events::kMouseOut);
  g->liveBats().front()->clip()->dispatchEvent(out);
  EXPECT_EQ(gun->currentFrame(), 1);
}

TEST_F(Game2Test, PlayAgainRemovesEveryBatAndBuildsSixNew) {
  auto g = play<Game2UI>();
  // A hit before the time runs out gives the game a score and a replaced bat, so the restart
  // begins from a changed state.
  tap(batWith(g, true));
  seconds(60);
  ASSERT_TRUE(resultShown(g));
  // This copies the list, and its shared pointers keep the old bats alive after the game drops
  // them. Their parent can therefore still be asked for below.
  const auto old = g->liveBats();
  tap(in(g, "gameOver_mc", "return_btn"));
  EXPECT_EQ(panel(g, "objContainer")->numChildren(), 6);
  for (const auto& b : old) EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(g->scores(), 0u);
  EXPECT_EQ(panel(g, "deng_mc")->currentFrame(), 1);
}

}  // namespace
