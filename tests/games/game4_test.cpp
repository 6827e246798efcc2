// Game 4, missing digit: the tiles' drop target, a right and a wrong tile, equations by difficulty.
#include "game_fixture.hpp"

#include "com/module/durudo/gameModule/Digit.hpp"
#include "com/module/durudo/gameModule/Game4UI.hpp"
#include "rt/display/display_events.hpp"

namespace {

using gametest::GameTest;

class Game4Test : public GameTest {
 protected:
  std::shared_ptr<Game4UI> playWith(const std::string& difficulty) {
    auto g = open<Game4UI>();
    // The difficulty menu has to be opened from the start panel before one of its keys can be
    // chosen. Each call opens a new game, so no equation is carried over.
    click(in(g, "gameStart_mc", "ndxz_btn"));
    click(in(g, "ndxz_mc", difficulty));
    return g;
  }
  static std::shared_ptr<rt::MovieClip> tile(const std::shared_ptr<Game4UI>& g, unsigned digit) {
    return find<rt::MovieClip>(g->uiClip(), "s" + std::to_string(digit) + "_mc");
  }
  // Presses a tile, moves it by (dx, dy) from the drop target's place, releases it on the stage.
  void drop(const std::shared_ptr<Game4UI>& g, unsigned digit, double dx = 0, double dy = 0) {
    auto t = tile(g, digit);
    rt::MouseEvent press(rt::events::kMouseDown);
    // The press comes before the move because it is what picks the tile up; without it the release
    // would have nothing to drop.
    t->dispatchEvent(press);
    // The bounds are asked for in the coordinates of the tile's parent, the same ones setX() and
    // setY() use. With no offset the tile's own origin lands on the corner of the target's bounds.
    const auto target = g->dropTarget()->getBounds(t->parent());
    t->setX(target.x + dx);
    t->setY(target.y + dy);
    rt::MouseEvent release(rt::events::kMouseUp);
    // Sent to the stage and not to the tile, since a drag can end wherever the pointer happens to
    // be.
    stage_->dispatchEvent(release);
  }
  // Gives 1 unless that is the right answer, then 2, so the digit is always wrong and always has a
  // tile.
  static unsigned wrongDigit(const std::shared_ptr<Game4UI>& g) { return g->rightAnswer() == 1 ? 2 : 1; }
};

TEST_F(Game4Test, ATileDroppedBesideTheSlotGoesHomeAndNothingIsJudged) {
  auto g = playWith("jia");
  auto t = tile(g, 5);
  const double homeX = t->x(), homeY = t->y();
  // 300 points to the right of the slot is far enough to miss it.
  drop(g, 5, 300, 0);
  EXPECT_EQ(t->x(), homeX);
  EXPECT_EQ(t->y(), homeY);
  EXPECT_EQ(g->dropTarget()->currentFrame(), Game4UI::kEmptySlot);
  EXPECT_EQ(panel(g, "dc_mc")->currentFrame(), 1);
  // Still free to try: a drop on the slot is judged.
  drop(g, g->rightAnswer());
  // The ten points show that the missed drop used up neither the question nor the tiles.
  EXPECT_EQ(g->scores(), 10u);
}

TEST_F(Game4Test, RightTileScoresTenPausesTheCountdownAndTheFrogBringsTheNext) {
  auto g = playWith("jia");
  const unsigned answer = g->rightAnswer();
  auto slot = g->dropTarget();
  drop(g, answer);
  EXPECT_EQ(g->scores(), 10u);
  // The slot's frame number is the digit it shows, so the digit can be compared with the frame
  // directly.
  EXPECT_EQ(slot->currentFrame(), static_cast<int>(answer));
  EXPECT_FALSE(g->countdownAttached());
  EXPECT_EQ(panel(g, "dc_mc")->currentFrame(), Game4UI::kRightFirst);
  auto t = tile(g, answer);
  // Tiles are stored from digit 1 on, so digit n is at index n - 1.
  EXPECT_EQ(t->x(), g->tiles()[answer - 1]->home().x) << "type 0 tiles go home after the drop";
  drop(g, answer);
  EXPECT_EQ(g->scores(), 10u) << "no tile can be picked up during the reaction";
  auto head = panel(g, "head_mc");
  // The head's animation has to run to its end before the text can be checked, and the frog's
  // reaction is still going on then: the text is hidden again once the next question comes.
  loop_.advanceFrames(head->totalFrames() + 2);
  EXPECT_EQ(textOf(head, "wb_txt"), "答对了");
  EXPECT_TRUE(find(head, "wb_txt")->visible()) << "the text shows at the end of the head's animation";
  loop_.advanceFrames(Game4UI::kRightLast - Game4UI::kRightFirst);
  EXPECT_TRUE(g->countdownAttached());
  EXPECT_EQ(panel(g, "dc_mc")->currentFrame(), 1);
  EXPECT_EQ(g->dropTarget()->currentFrame(), Game4UI::kEmptySlot);
  EXPECT_FALSE(find(head, "wb_txt")->visible());
}

TEST_F(Game4Test, WrongTileShowsTheRightNumberAndTheCountdownGoesOn) {
  auto g = playWith("jian");
  const unsigned answer = g->rightAnswer();
  auto slot = g->dropTarget();
  drop(g, wrongDigit(g));
  EXPECT_EQ(g->scores(), 0u);
  // The slot shows the right digit and not the one that was dropped.
  EXPECT_EQ(slot->currentFrame(), static_cast<int>(answer));
  EXPECT_TRUE(g->countdownAttached());
  EXPECT_EQ(panel(g, "dc_mc")->currentFrame(), Game4UI::kWrongFirst);
  loop_.advanceFrames(Game4UI::kWrongLast - Game4UI::kWrongFirst);
  EXPECT_EQ(g->dropTarget()->currentFrame(), Game4UI::kEmptySlot) << "no second try: the next equation";
}

TEST_F(Game4Test, EquationsOfEachDifficulty) {
  for (const char* difficulty : {"jia", "jian", "jiajian"}) {
    auto g = playWith(difficulty);
    for (int round = 0; round < 25; ++round) {
      int n[3];
      for (int k = 0; k < 3; ++k) {
        auto c = find<rt::MovieClip>(g->uiClip(), "num" + std::to_string(k + 1) + "_mc");
        ASSERT_TRUE(c);
        // The missing number's clip shows the empty slot, so its frame says nothing about the
        // value and the right answer is used in its place. The other two show their value as their
        // frame.
        n[k] = c == g->dropTarget() ? static_cast<int>(g->rightAnswer()) : c->currentFrame();
        EXPECT_GE(n[k], 1) << difficulty;
      }
      auto fh = panel(g, "fh_mc");
      ASSERT_TRUE(fh);
      const int sign = fh->currentFrame();
      const std::string d = difficulty;
      // Frame 1 of the sign is plus and frame 2 minus. jia and jian allow just their own sign,
      // jiajian either.
      EXPECT_TRUE(d == "jiajian" || sign == (d == "jia" ? 1 : 2)) << d;
      // With the missing number filled in, the equation must hold: 3 + 4 = 7 or 9 - 4 = 5.
      EXPECT_EQ(sign == 1 ? n[0] + n[1] : n[0] - n[1], n[2]) << difficulty;
      // Only the two addends are held to one digit. A sum, or the number subtracted from, may be
      // larger.
      EXPECT_TRUE(sign == 2 || (n[0] <= 9 && n[1] <= 9)) << difficulty;
      // The missing number must be one a single tile can supply; with the lower bound above that
      // leaves 1 to 9.
      EXPECT_LE(g->rightAnswer(), 9u);
      // A wrong digit is enough to move on, because the next equation follows either reaction.
      drop(g, wrongDigit(g));
      loop_.advanceFrames(Game4UI::kWrongLast - Game4UI::kWrongFirst);
    }
    // Closes this game before the next difficulty opens another, then makes sure the park is on
    // the root for it.
    click(g->panelNamed("exit_btn"));
    click(in(g, "zttc_mc", "exit_btn"));
    root_->addChild(park_);
  }
}

TEST_F(Game4Test, PauseInTheReactionFreezesTheFrogAndGameOverSendsTilesHome) {
  auto g = playWith("jia");
  drop(g, wrongDigit(g));
  loop_.advanceFrames(5);
  auto frog = panel(g, "dc_mc");
  const int at = frog->currentFrame();
  click(g->panelNamed("exit_btn"));
  EXPECT_FALSE(find(g->uiClip(), "num1_mc")->visible());
  EXPECT_FALSE(tile(g, 3)->mouseEnabled());
  loop_.advanceFrames(40);
  EXPECT_EQ(frog->currentFrame(), at);
  click(in(g, "zttc_mc", "return_btn"));
  EXPECT_TRUE(tile(g, 3)->mouseEnabled());
  // Pausing kept the frog's frame, so only the distance from there to the last frame is left.
  loop_.advanceFrames(Game4UI::kWrongLast - at);
  EXPECT_EQ(frog->currentFrame(), 1);

  auto t = tile(g, 4);
  rt::MouseEvent press(rt::events::kMouseDown);
  // Pressed and moved but not released, so the tile is still held when the time runs out. The 200
  // points make the later check for home meaningful.
  t->dispatchEvent(press);
  t->setX(t->x() + 200);
  seconds(60);
  ASSERT_TRUE(g->playEnded());
  EXPECT_EQ(t->x(), g->tiles()[3]->home().x) << "a tile in the hand goes home at the end";
  EXPECT_FALSE(g->tiles()[3]->dragging());
}

}  // namespace

namespace {

// Type 1 pieces (the tangram's) stay where they are dropped; picking up a placed one lowers the
// placed count once.
TEST_F(Game4Test, DigitTypeOneStaysWhereDroppedAndCountsAPlacedPieceOnce) {
  auto piece = std::make_shared<rt::MovieClip>();
  piece->graphics().beginFill(0x336699);
  piece->graphics().drawRect(0, 0, 80, 80);
  // Set before the piece is handed to Digit; it is the place cleared() brings it back to at the
  // end.
  piece->setX(100);
  root_->addChild(piece);
  Digit d(piece, 1);
  int lowered = 0;
  // The callback counts through a reference to a local, so it may run only while this test does.
  d.onPickUpPlaced = [&] { ++lowered; };
  auto pickUp = [&] {
    rt::MouseEvent press(rt::events::kMouseDown);
    piece->dispatchEvent(press);
  };
  auto release = [&] {
    rt::MouseEvent up(rt::events::kMouseUp);
    stage_->dispatchEvent(up);
  };
  pickUp();
  piece->setX(400);
  release();
  EXPECT_EQ(piece->x(), 400);
  EXPECT_EQ(lowered, 0) << "an unplaced piece changes nothing";
  // The mark is set from outside: the drop above did not make the piece count as placed.
  d.isComplete = true;
  pickUp();
  release();
  pickUp();
  release();
  // Two pick-ups lower the count once, because the first also takes the mark away and the second
  // finds an unplaced piece.
  EXPECT_EQ(lowered, 1);
  EXPECT_FALSE(d.isComplete);
  d.cleared();
  EXPECT_EQ(piece->x(), 100);
}

}  // namespace
