// Game 5, number blocks: scoring sets, choosing and unchoosing, going over, the time bar, the whole
// grid cleared, pause and play again.
#include "game_fixture.hpp"

#include "com/module/durudo/gameModule/Block.hpp"
#include "com/module/durudo/gameModule/Controller.hpp"
#include "com/module/durudo/gameModule/Game5UI.hpp"

namespace {

using gametest::GameTest;

class Game5Test : public GameTest {
 protected:
  static void number(Block* b, unsigned n) {
    // A block's value is read from this text, so writing it fixes what the block adds when chosen.
    // A block without the field is left as it is.
    if (auto t = b->mc()->getChild<rt::TextField>("num_txt")) t->setText(std::to_string(n));
  }
  static std::string points(Block* b) { return textOf(b->mc(), "fen_txt"); }
  // The target's field on the game clip (each block has a num_txt of its own).
  static std::string target(const std::shared_ptr<Game5UI>& g) {
    auto t = g->uiClip()->getChild<rt::TextField>("num_txt");
    // The marker keeps a missing field apart from an empty one, since the target is expected to be
    // empty once play has ended.
    return t ? t->text() : "<missing>";
  }
  static int barFrame(const std::shared_ptr<Game5UI>& g) {
    auto bar = panel(g, "h_mc");
    return bar ? bar->currentFrame() : -1;
  }
  static int shown(const std::shared_ptr<Game5UI>& g) {
    int n = 0;
    for (const auto& b : g->blocks()) n += b->mc()->visible();
    return n;
  }
  // Blocks of `from` adding up to `target`, at most five, searched depth first.
  static bool findSet(const std::vector<Block*>& from, std::size_t start, unsigned target, std::vector<Block*>& set) {
    // Tested before the size limit, so a set that reaches the target with its fifth block is still
    // accepted.
    if (target == 0) return true;
    if (set.size() == 5) return false;
    for (std::size_t k = start; k < from.size(); ++k) {
      // Skipping larger blocks also keeps the unsigned subtraction below from wrapping. For blocks
      // 3, 4, 9 and target 12 the search takes 3 and 4, finds 9 too big for the remaining 5, gives
      // 4 back and ends with 3 and 9.
      if (from[k]->number() > target) continue;
      set.push_back(from[k]);
      // Starting at k + 1 keeps a block from being used twice. On success the set is left filled
      // for the caller; on failure each block is taken out again.
      if (findSet(from, k + 1, target - from[k]->number(), set)) return true;
      set.pop_back();
    }
    return false;
  }
};

TEST_F(Game5Test, OpensOnAFullHiddenGridAndPlayShowsItUnderAReachableTarget) {
  auto g = open<Game5UI>();
  EXPECT_EQ(g->gameId(), 1005u);
  ASSERT_EQ(g->blocks().size(), 56u);
  EXPECT_EQ(Controller::sAry().size(), 56u);
  EXPECT_EQ(shown(g), 0);
  EXPECT_EQ(find(g->uiClip(), "ndxz_btn"), nullptr) << "no difficulty menu";
  // Blocks have values from 1 to 9 and one of three plain looks, kept as lastFrame() so that
  // unchoosing can restore it.
  for (const auto& b : g->blocks()) {
    EXPECT_GE(b->number(), 1u);
    EXPECT_LE(b->number(), 9u);
    EXPECT_GE(b->lastFrame(), 1);
    EXPECT_LE(b->lastFrame(), 3);
  }
  click(in(g, "gameStart_mc", "play_btn"));
  EXPECT_EQ(shown(g), 56);
  EXPECT_GE(g->target(), 1u);
  EXPECT_LE(g->target(), 40u);
  EXPECT_EQ(target(g), std::to_string(g->target()));
  std::vector<Block*> set;
  // The target must be within reach of at most five blocks, which its upper limit of 40 alone does
  // not prove.
  EXPECT_TRUE(findSet(Controller::xAry(), 0, g->target(), set));
}

TEST_F(Game5Test, ASetOfNBlocksScoresFiftyTimesNSquaredAndEachShowsFiftyTimesN) {
  auto g = play<Game5UI>();
  unsigned total = 0;
  std::size_t next = 0;
  for (unsigned n = 1; n <= 5; ++n) {
    // The pointers are copied because clearing the set takes its blocks out of xAry(). The blocks
    // behind them move up, so each round can start at the front again.
    std::vector<Block*> set(Controller::xAry().begin() + static_cast<long>(next),
                            Controller::xAry().begin() + static_cast<long>(next + n));
    unsigned sum = 0;
    for (auto* b : set) sum += b->number();
    // Every block is worth at least 1, so the running sum stays below this target until the last
    // tap, and no smaller part of the set clears early.
    Controller::rightAnswer(sum);
    for (auto* b : set) click(b->mc());
    // Each of the n blocks shows 50 * n, so the set is worth 50 * n * n: 50, 200, 450, 800 and
    // 1250 points, 2750 in all.
    total += 50 * n * n;
    EXPECT_EQ(g->scores(), total) << n << " blocks";
    EXPECT_EQ(textOf(g->uiClip(), "scores_txt"), std::to_string(total));
    for (auto* b : set) {
      EXPECT_EQ(points(b), std::to_string(50 * n)) << n;
      EXPECT_EQ(b->mc()->currentFrame(), Block::kClearedFrame);
      EXPECT_FALSE(b->mc()->mouseEnabled()) << "a cleared block takes no taps";
    }
    // The sets so far took 1 + 2 + ... + n blocks. After the fifth that is 15, leaving 41.
    EXPECT_EQ(Controller::xAry().size(), 56u - (n * (n + 1)) / 2) << "the set left the remaining blocks";
    EXPECT_TRUE(Controller::cAry().empty());
    EXPECT_EQ(Controller::num(), 0u);
  }
  // The points fade out in two seconds.
  auto* b = g->blocks().front().get();
  loop_.advance(2000);
  auto fen = b->mc()->getChild<rt::TextField>("fen_txt");
  ASSERT_TRUE(fen);
  EXPECT_NEAR(fen->alpha(), 0, 1e-6);
  EXPECT_FALSE(b->fadeTimer()->running());
}

TEST_F(Game5Test, ASingleNineReachedWithFourAndFiveScoresTwoHundred) {
  auto g = play<Game5UI>();
  // A reference to the live list. Choosing a block leaves it in the list until its set is cleared,
  // so index 1 still means the second block after the first tap.
  auto& xs = Controller::xAry();
  number(xs[0], 4);
  number(xs[1], 5);
  Controller::rightAnswer(9);
  click(xs[0]->mc());
  EXPECT_TRUE(xs[0]->isDown());
  EXPECT_EQ(xs[0]->mc()->currentFrame(), Block::kChosenFrame);
  EXPECT_EQ(Controller::num(), 4u);
  click(xs[1]->mc());
  // Two blocks make the set, so it pays 50 * 2 * 2, whatever their numbers are.
  EXPECT_EQ(g->scores(), 200u);
}

TEST_F(Game5Test, TappingAChosenBlockUnchoosesItAndGoingOverDropsTheWholeChoice) {
  auto g = play<Game5UI>();
  std::vector<Block*> b(Controller::xAry().begin(), Controller::xAry().begin() + 3);
  number(b[0], 3);
  number(b[1], 4);
  number(b[2], 9);
  Controller::rightAnswer(10);
  click(b[0]->mc());
  click(b[1]->mc());
  EXPECT_EQ(Controller::num(), 7u);
  // Tapping the same block again takes its 4 back out of the sum of 7, and 3 remains.
  click(b[1]->mc());
  EXPECT_FALSE(b[1]->isDown());
  EXPECT_EQ(b[1]->mc()->currentFrame(), b[1]->lastFrame());
  EXPECT_EQ(Controller::num(), 3u);
  EXPECT_EQ(Controller::cAry().size(), 1u);
  click(b[2]->mc());  // 3 + 9 > 10
  for (auto* x : b) {
    EXPECT_FALSE(x->isDown());
    EXPECT_EQ(x->mc()->currentFrame(), x->lastFrame());
  }
  // Going over drops the block just tapped along with the earlier ones, so the sum goes back to 0
  // and not to the 3 before the tap.
  EXPECT_EQ(Controller::num(), 0u);
  EXPECT_TRUE(Controller::cAry().empty());
  EXPECT_EQ(g->scores(), 0u);
}

TEST_F(Game5Test, TheBarsLastFrameEndsPlayAndClearingSetsRestartsIt) {
  auto g = play<Game5UI>();
  auto bar = panel(g, "h_mc");
  // Lets the bar run well on first, so that its return to frame 2 can only come from a restart.
  loop_.advanceFrames(400);
  std::vector<Block*> set;
  ASSERT_TRUE(findSet(Controller::xAry(), 0, g->target(), set));
  for (auto* b : set) click(b->mc());
  EXPECT_EQ(bar->currentFrame(), 2) << "a new target restarts the bar";
  // From frame 2 this leads to one frame before the end, where play must still be going on. The
  // two frames after it carry the bar onto its last frame, where it stops.
  loop_.advanceFrames(Game5UI::kBarEnd - 3);
  EXPECT_FALSE(g->playEnded());
  loop_.advanceFrames(2);
  EXPECT_TRUE(g->playEnded());
  EXPECT_EQ(bar->currentFrame(), Game5UI::kBarEnd);
  EXPECT_EQ(shown(g), 0);
  EXPECT_EQ(target(g), "");
  ASSERT_TRUE(resultShown(g));
  // The count is read after some pumping, so that a second upload for the same play would have a
  // chance to show.
  pumpFor(50);
  EXPECT_EQ(uploads(), 1u);
}

TEST_F(Game5Test, ClearingTheWholeGridEndsPlayBeforeTheBarRunsOut) {
  auto g = play<Game5UI>();
  unsigned expected = 0;
  // Each pass clears the set it finds, so the remaining blocks shrink until the last set ends
  // play. The search takes the first set it meets, not the best one, so the expected score is
  // added up from the sizes found.
  while (!g->playEnded()) {
    const auto left = Controller::xAry().size();
    ASSERT_LE(g->target(), 40u);
    if (left == 1) {
      EXPECT_EQ(g->target(), Controller::xAry().front()->number()) << "one block left: it is the target";
    }
    std::vector<Block*> set;
    ASSERT_TRUE(findSet(Controller::xAry(), 0, g->target(), set)) << "every target can be reached";
    ASSERT_LE(set.size(), left);
    for (auto* b : set) click(b->mc());
    expected += 50 * static_cast<unsigned>(set.size() * set.size());
    loop_.advanceFrames(1);
  }
  EXPECT_EQ(g->scores(), expected);
  EXPECT_TRUE(Controller::xAry().empty());
  // Each new target restarts the bar and a pass takes a single frame here, so running out of time
  // cannot be what ended play.
  EXPECT_LT(barFrame(g), Game5UI::kBarEnd);
  ASSERT_TRUE(resultShown(g));
}

TEST_F(Game5Test, PauseHidesTheGridAndFreezesTheBarUntilResume) {
  auto g = play<Game5UI>();
  loop_.advanceFrames(10);
  auto bar = panel(g, "h_mc");
  const int at = bar->currentFrame();
  const unsigned target = g->target();
  click(g->panelNamed("exit_btn"));
  EXPECT_EQ(shown(g), 0);
  loop_.advanceFrames(50);
  EXPECT_EQ(bar->currentFrame(), at);
  click(in(g, "zttc_mc", "return_btn"));
  EXPECT_EQ(shown(g), 56);
  EXPECT_EQ(g->target(), target);
  loop_.advanceFrames(5);
  // The bar goes on from the frame it was paused on, one frame for each frame advanced, and is not
  // restarted by resuming.
  EXPECT_EQ(bar->currentFrame(), at + 5);
}

TEST_F(Game5Test, PlayAgainAfterPlayEndedWithBlocksChosenStartsOnAFreshGrid) {
  auto g = play<Game5UI>();
  std::vector<Block*> set;
  ASSERT_TRUE(findSet(Controller::xAry(), 0, g->target(), set));
  for (auto* b : set) click(b->mc());
  // One block chosen and left so when the bar runs out.
  auto* chosen = Controller::xAry().front();
  // One more than the block's number keeps the tap short of the target, so the block stays chosen
  // instead of clearing or being dropped.
  Controller::rightAnswer(chosen->number() + 1);
  click(chosen->mc());
  ASSERT_TRUE(chosen->isDown());
  // A whole bar's length is enough to reach the end from any frame it may be on.
  loop_.advanceFrames(Game5UI::kBarEnd);
  ASSERT_TRUE(resultShown(g));
  click(in(g, "gameOver_mc", "return_btn"));
  EXPECT_EQ(Controller::xAry().size(), 56u);
  EXPECT_TRUE(Controller::cAry().empty());
  EXPECT_EQ(Controller::num(), 0u);
  EXPECT_EQ(g->scores(), 0u);
  EXPECT_EQ(shown(g), 56);
  for (const auto& b : g->blocks()) {
    EXPECT_FALSE(b->isDown());
    // Frames up to 3 are the plain looks, so neither the cleared blocks nor the chosen one may
    // keep its old frame.
    EXPECT_LE(b->mc()->currentFrame(), 3);
    EXPECT_TRUE(b->mc()->mouseEnabled());
  }
  EXPECT_FALSE(g->playEnded());
  EXPECT_EQ(barFrame(g), 2);
}

TEST_F(Game5Test, QuittingMidwayEmptiesTheGridsListsAndStopsTheBar) {
  auto g = play<Game5UI>();
  std::vector<Block*> set;
  ASSERT_TRUE(findSet(Controller::xAry(), 0, g->target(), set));
  // Clearing a set just before quitting gives its blocks points that are still fading when the
  // game closes.
  for (auto* b : set) click(b->mc());
  click(g->panelNamed("exit_btn"));
  click(in(g, "zttc_mc", "exit_btn"));
  EXPECT_TRUE(g->isClosed());
  EXPECT_EQ(park_->parent(), root_.get()) << "the park is back";
  // These lists belong to Controller and are reached without a game object, so closing the game
  // has to empty them; otherwise they would go on naming its blocks.
  EXPECT_TRUE(Controller::sAry().empty());
  EXPECT_TRUE(Controller::xAry().empty());
  for (const auto& b : g->blocks()) EXPECT_FALSE(b->fadeTimer()->running()) << "no fade goes on after the close";
  const unsigned before = g->scores();
  // A full run of the bar after the close must end nothing: the score stays as it was and the
  // abandoned play is not uploaded.
  loop_.advanceFrames(Game5UI::kBarEnd);
  EXPECT_EQ(g->scores(), before);
  EXPECT_EQ(uploads(), 0u);
}

}  // namespace
