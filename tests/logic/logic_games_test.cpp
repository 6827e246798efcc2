// The logic games at every level, played from the hub's level menus: right and wrong answers, the
// score and clock, each scene once per play, the result panel, play again and leaving mid-play.
#include <cmath>
#include <set>

#include "com/module/durudo/gameModule/Digit.hpp"
#include "logic/logic_fixture.hpp"
#include "com/utility/Util.hpp"
#include "rt/display/text_field.hpp"

namespace {

using logictest::LogicTest;

// Whole plays are run from the level menus: a game is started, rounds are answered by clicks or
// dropped pieces, and nextRound steps frames until the game moves on or leaves the display. The
// choice games share one parameterised test over game and level pairs, while the tangram has its
// own fixture because its rounds end when seven pieces are in place. Scores and times are read
// from the game during play and from the menu's result panel afterwards.
struct Level {
  unsigned game;
  unsigned level;
};

// The clip is reached through the concrete game types, so the pointer is cast to each in turn; a
// game of another type gives null.
std::shared_ptr<rt::MovieClip> levelClip(const std::shared_ptr<AbstractLogicGame>& g) {
  if (auto p = std::dynamic_pointer_cast<PictureChoiceGame>(g)) return p->currentMC();
  if (auto p = std::dynamic_pointer_cast<logicGame4::LogicGameUI>(g)) return p->currentMC();
  return nullptr;
}

class ChoiceGameTest : public LogicTest, public ::testing::WithParamInterface<Level> {
 protected:
  // Answers the round: the right choice, or a wrong one.
  void answer(const std::shared_ptr<AbstractLogicGame>& game, bool right) {
    // Game 4 names its pieces differently from the button names used in games 1 and 2.
    const bool g4 = GetParam().game == 4;
    auto target = find(levelClip(game), right ? (g4 ? "rightMC" : "rightBtn") : (g4 ? "wrongMC1" : "wrongBtn"));
    // A fatal assertion in a helper ends the helper alone; the calling test runs on and then fails
    // to reach the next round.
    ASSERT_TRUE(target);
    click(target);
  }
};

TEST_P(ChoiceGameTest, APlayWithOneWrongAnswerEndsOnTheResultPanel) {
  const auto [gameNo, level] = GetParam();
  auto menu = openMenu(gameNo);
  auto game = start(menu, level);
  ASSERT_TRUE(game);
  EXPECT_FALSE(menu->uiClip()->parent());  // the menu hides while the game runs
  EXPECT_TRUE(game->musicPlaying());
  auto score = find<rt::TextField>(game->uiClip(), "score_txt");
  EXPECT_EQ(score->text(), "0分");
  ASSERT_EQ(game->totalRounds(), 10u);
  std::set<int> scenes;
  for (unsigned round = 1; round <= 10; ++round) {
    // The frame is noted before answering, because the answer moves the game to another scene.
    scenes.insert(levelClip(game)->currentFrame());
    // Ten rounds of 3000 ms give at least the 30 seconds expected of the clock below.
    loop_.advance(3000);  // the clock runs while the child thinks
    answer(game, round != 3);
    if (gameNo == 1) {
      // The mark changes right after the answer, in the wrongly answered round 3 as well.
      EXPECT_EQ(find<rt::MovieClip>(levelClip(game), "rightMC")->currentFrame(), 2);
    }
    ASSERT_TRUE(nextRound(game, round)) << "round " << round;
    if (round == 1) {
      EXPECT_EQ(score->text(), "10");
    }
    if (round == 3) {
      // The score was 20 after two right answers and the wrong one adds nothing; nine right
      // answers at 10 points make the final 90.
      EXPECT_EQ(score->text(), "20");
    }
  }
  EXPECT_EQ(scenes.size(), 10u);  // each scene once
  EXPECT_FALSE(game->musicPlaying());
  ASSERT_TRUE(panelShown(menu));
  EXPECT_EQ(panelText(menu, "score_txt"), "90");
  EXPECT_EQ(panelText(menu, "time_txt"), Util::timeConversion(game->s()));
  EXPECT_GE(game->s(), 30u);
  // Play again keeps the level and starts from a fresh clock and score.
  click(find(menu->resultPanel()->uiClip(), "playAgain_btn"));
  // Playing again reuses the same game object, so the pointer held here stays current for the
  // second play.
  EXPECT_EQ(menu->game(), game);
  EXPECT_EQ(game->s(), 0u);
  EXPECT_EQ(find<rt::TextField>(game->uiClip(), "score_txt")->text(), "0分");
  EXPECT_TRUE(game->uiClip()->parent());
  EXPECT_FALSE(GlobalData::backgroundBitmap && GlobalData::backgroundBitmap->parent());
  for (unsigned round = 1; round <= 10; ++round) {
    answer(game, true);
    ASSERT_TRUE(nextRound(game, round));
  }
  ASSERT_TRUE(panelShown(menu));
  // A score carried over from the first play would give 190 here.
  EXPECT_EQ(panelText(menu, "score_txt"), "100");
  click(find(menu->resultPanel()->uiClip(), "exit_btn"));
  EXPECT_TRUE(menu->uiClip()->parent());
  EXPECT_FALSE(menu->game());
}

// Game 3 is left out because it is played by placing pieces and has tests of its own below.
INSTANTIATE_TEST_SUITE_P(EveryLevel, ChoiceGameTest,
                         ::testing::Values(Level{1, 1}, Level{1, 2}, Level{1, 3}, Level{2, 1}, Level{2, 2}, Level{4, 1},
                                           Level{4, 2}),
                         [](const auto& param) {
                           // The generated name joins both numbers, as in "game1level3"; test
                           // names must be unique and free of punctuation.
                           return "game" + std::to_string(param.param.game) + "level" + std::to_string(param.param.level);
                         });

TEST_F(LogicTest, LeavingMidPlayBringsTheMenuBackWithoutAPanel) {
  auto menu = openMenu(2);
  auto game = start(menu, 1);
  // 75 seconds carries the display past a full minute, to 00:01:15.
  loop_.advance(75000);
  EXPECT_EQ(find<rt::TextField>(game->uiClip(), "time_txt")->text(), "00:01:15");
  click(find(game->uiClip(), "exit_btn"));
  // The wait gives a result panel the chance to appear before its absence is checked.
  pumpFor(50);
  EXPECT_TRUE(menu->uiClip()->parent());
  EXPECT_FALSE(menu->resultPanel());
  EXPECT_FALSE(menu->game());
  // The menu has let go of the game, but the pointer held by this test keeps it alive to be asked.
  EXPECT_FALSE(game->musicPlaying());
}

TEST_F(LogicTest, RollingObjectsStayInTheirBoxAndLevelOneStandsStill) {
  auto menu = openMenu(2);
  auto game = std::dynamic_pointer_cast<PictureChoiceGame>(start(menu, 2));
  ASSERT_TRUE(game);
  auto box = find(game->uiClip(), "kuang_mc");
  auto objs = find<rt::DisplayObjectContainer>(game->currentMC(), "objs_mc");
  ASSERT_TRUE(box && objs && objs->numChildren() > 0);
  for (const auto& [obj, s] : game->speeds()) {
    EXPECT_GE(std::abs(s.xSpeed), 3.0);
    EXPECT_LE(std::abs(s.xSpeed), 10.0);
  }
  const auto start0 = objs->getChildAt(0)->x();
  // The box is measured in stage coordinates, and the objects' positions are converted to the same
  // space below.
  const rt::Rect area = box->getBounds(stage_.get());
  int turnedX = 0, turnedY = 0;
  for (int f = 0; f < 300; ++f) {
    // This must be a copy: a reference would show the new speeds after the frame and no turn could
    // be seen.
    const auto was = game->speeds();
    loop_.advanceFrames(1);
    for (const auto& [obj, s] : game->speeds()) {
      // A turn flips the sign and keeps the size, so an exact comparison is enough: 4.5 becomes
      // -4.5.
      turnedX += s.xSpeed == -was.at(obj).xSpeed;
      turnedY += s.ySpeed == -was.at(obj).ySpeed;
    }
    for (const auto& o : objs->children()) {
      const rt::Point at = objs->localToGlobal({o->x(), o->y()});
      // At most one step (10) and one turn's growth past the edge before it is put back.
      ASSERT_GE(at.x - o->width() / 2, area.x - 30) << f;
      ASSERT_LE(at.x + o->width() / 2, area.x + area.width + 30) << f;
      ASSERT_GE(at.y - o->height() / 2, area.y - 30) << f;
      ASSERT_LE(at.y + o->height() / 2, area.y + area.height + 30) << f;
    }
  }
  EXPECT_NE(objs->getChildAt(0)->x(), start0);
  // Objects that met an edge turned back, on either axis.
  EXPECT_GT(turnedX, 0);
  EXPECT_GT(turnedY, 0);
  // Leaving the game returns to the same menu, from which level 1 can be started directly.
  click(find(game->uiClip(), "exit_btn"));
  auto still = std::dynamic_pointer_cast<PictureChoiceGame>(start(menu, 1));
  ASSERT_TRUE(still);
  // Standing still means that no object has a speed entry at all, not that the speeds are zero.
  const auto& none = still->speeds();
  EXPECT_EQ(none.size(), 0u);
}

TEST_F(LogicTest, PieceIntoTargetPulsesTogetherAndAWrongPieceGoesBack) {
  auto menu = openMenu(4);
  auto game = std::dynamic_pointer_cast<logicGame4::LogicGameUI>(start(menu, 1));
  ASSERT_TRUE(game);
  auto dest = find(game->currentMC(), "destMC");
  auto wrongPiece = find(game->currentMC(), "wrongMC2");
  for (int f = 0; f < 40; ++f) {
    loop_.advanceFrames(1);
    // The tiny margin allows for rounding when the pulse reaches its smallest or largest scale.
    EXPECT_GE(dest->scaleX(), 0.7 - 1e-9);
    EXPECT_LE(dest->scaleX(), 1.0 + 1e-9);
    EXPECT_DOUBLE_EQ(wrongPiece->scaleX(), dest->scaleX());
  }
  // The resting place is noted before the click, as the glide changes the piece's position.
  const rt::Point home{wrongPiece->x(), wrongPiece->y()};
  click(wrongPiece);
  click(find(game->currentMC(), "rightMC"));  // the pointer is off during the glide
  ASSERT_TRUE(nextRound(game, 1));
  // Had the second click counted, the right piece would have scored; zero shows that it was
  // ignored.
  EXPECT_EQ(game->score(), 0u);
  // The glide stopped at the first overlap, short of the target's centre, then went home.
  EXPECT_NEAR(wrongPiece->x(), home.x, 1e-6);
  EXPECT_NEAR(wrongPiece->y(), home.y, 1e-6);
  // The right piece stops at the first overlap, short of the target's centre, and disappears.
  auto rightPiece = find(game->currentMC(), "rightMC");
  dest = find(game->currentMC(), "destMC");
  click(rightPiece);
  // The loop stops as soon as the piece vanishes, which leaves its position at the point of
  // overlap for the distance check; 30 frames is the limit.
  for (int f = 0; f < 30 && rightPiece->visible(); ++f) loop_.advanceFrames(1);
  EXPECT_FALSE(rightPiece->visible());
  EXPECT_GT(std::hypot(rightPiece->x() - dest->x(), rightPiece->y() - dest->y()), 100);
  EXPECT_EQ(find<rt::MovieClip>(game->currentMC(), "destMC")->currentFrame(), 2);
}

// ---- the tangram --------------------------------------------------------------------------------

class TangramTest : public LogicTest {
 protected:
  // A drop is imitated by placing the piece at a given distance from its target and sending the
  // event that makes the game test it, with no mouse drag involved.
  void drop(const std::shared_ptr<logicGame3::LogicGameUI>& game, int k, double dx, double dy) {
    const std::string name = "dragObj" + std::to_string(k);
    auto piece = find(game->container(), name);
    const rt::Point at = game->targetOf(name);
    piece->setX(at.x + dx);
    piece->setY(at.y + dy);
    rt::Event test(Digit::TEST);
    piece->dispatchEvent(test);
  }
  std::shared_ptr<logicGame3::LogicGameUI> open(unsigned level) {
    // The menu is kept in the fixture because the result panel is read through it after the play.
    menu_ = openMenu(3);
    return std::dynamic_pointer_cast<logicGame3::LogicGameUI>(start(menu_, level));
  }
  std::shared_ptr<AbstractLogicGameMenu> menu_;
};

TEST_F(TangramTest, APieceSnapsWithinTenPointsOfItsOwnOutlineOnly) {
  auto game = open(1);
  ASSERT_TRUE(game);
  struct Drop {
    double dx, dy;
    bool snaps;
  };
  // The limit applies to each axis and includes 10 itself: (10, 10) snaps although it is about
  // 14.1 away in a straight line, while (11, 0) does not. The misses come first, so the count is
  // still 0 when they are checked.
  for (const Drop& d : {Drop{11, 0, false}, Drop{0, -11, false}, Drop{10, 10, true}}) {
    drop(game, 1, d.dx, d.dy);
    auto piece = find(game->container(), "dragObj1");
    const rt::Point at = game->targetOf("dragObj1");
    EXPECT_EQ(game->placedCount(), d.snaps ? 1u : 0u) << d.dx << "," << d.dy;
    if (d.snaps) {
      // Exact equality is meant: a snapped piece takes over the target's coordinate and loses its
      // offset of 10.
      EXPECT_EQ(piece->x(), at.x);
    }
  }
  // On another piece's outline it does not count, however close.
  auto piece2 = find(game->container(), "dragObj2");
  const rt::Point other = game->targetOf("dragObj3");
  piece2->setX(other.x);
  piece2->setY(other.y);
  rt::Event test(Digit::TEST);
  piece2->dispatchEvent(test);
  // The count stays at 1 from the first piece, although this one lies exactly on a target.
  EXPECT_EQ(game->placedCount(), 1u);
}

TEST_F(TangramTest, PickingUpAPlacedPieceTakesItOutOfTheCount) {
  auto game = open(2);
  for (int k = 1; k <= 6; ++k) drop(game, k, 2, -3);
  EXPECT_EQ(game->placedCount(), 6u);
  // Pressing a placed piece picks it up again.
  auto piece = find(game->container(), "dragObj6");
  rt::MouseEvent down(rt::events::kMouseDown);
  piece->dispatchEvent(down);
  EXPECT_EQ(game->placedCount(), 5u);
  EXPECT_FALSE(game->dragger("dragObj6")->isComplete);
  piece->setX(piece->x() + 60);  // carried away and dropped off its outline
  // The release is sent to the stage and not to the piece, and a shift of 60 is far outside the
  // snapping range.
  stage_->dispatchEvent(rt::MouseEvent(rt::events::kMouseUp));
  EXPECT_EQ(game->placedCount(), 5u);
  // Pieces 1 to 5 and now 7 make six in place, so the round must go on until piece 6 returns.
  drop(game, 7, 0, 0);
  EXPECT_EQ(game->currentRound(), 1u);
  EXPECT_FALSE(game->outcomePlaying());
  drop(game, 6, 0, 0);
  EXPECT_TRUE(game->outcomePlaying());
}

TEST_F(TangramTest, FiveFiguresCompletedScoreAHundred) {
  for (unsigned level : {1u, 2u}) {
    auto game = open(level);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->totalRounds(), 5u);
    std::set<int> figures;
    for (unsigned round = 1; round <= 5; ++round) {
      figures.insert(game->currentMC()->currentFrame());
      // An offset of (-4, 6) is within 10 on both axes, so the seven drops complete the figure.
      for (int k = 1; k <= 7; ++k) drop(game, k, -4, 6);
      ASSERT_TRUE(nextRound(game, round));
    }
    EXPECT_EQ(figures.size(), 5u);
    // No wrong answer sound was chosen during five completed figures.
    EXPECT_TRUE(game->lastWrongSoundId().empty());
    ASSERT_TRUE(panelShown(menu_));
    EXPECT_EQ(panelText(menu_, "score_txt"), "100");
    // Leaving panel, menu and hub in this order clears the way for the next level, which opens a
    // new hub.
    click(find(menu_->resultPanel()->uiClip(), "exit_btn"));
    click(find(menu_->uiClip(), "exit_btn"));
    click(find(hub_->uiClip(), "exit_btn"));
  }
}

}  // namespace
