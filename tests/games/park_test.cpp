// The game park: each button opens its game over the park, closing a game brings the park back
// (not the screen beneath it), the park's exit brings that back, and a logout inside a game closes
// both cleanly.
#include "game_fixture.hpp"

#include <functional>
#include <typeinfo>

#include "com/module/durudo/gameModule/Controller.hpp"
#include "com/module/durudo/gameModule/Game1UI.hpp"
#include "com/module/durudo/gameModule/Game2UI.hpp"
#include "com/module/durudo/gameModule/Game3UI.hpp"
#include "com/module/durudo/gameModule/Game4UI.hpp"
#include "com/module/durudo/gameModule/Game5UI.hpp"
#include "com/module/durudo/gameModule/Game6UI.hpp"
#include "com/module/durudo/gameModule/Game7UI.hpp"
#include "com/module/durudo/gameModule/GameModuleUI.hpp"

namespace {

using gametest::GameTest;

// Here the fixture's stand-in clip plays the course map beneath the park.
class ParkTest : public GameTest {
 protected:
  std::shared_ptr<GameModuleUI> openPark() {
    auto p = rt::make<GameModuleUI>(park_);
    EXPECT_TRUE(pumpUntil([&] { return p->isBuilt(); })) << "the park never showed";
    return p;
  }
  // Clicks gameN_btn for games 1 to 7 and takes the opened game from newModule(). If that is no
  // game, the failure is recorded and null returned, so callers assert the result before using it.
  std::shared_ptr<AbstractGame> openGame(const std::shared_ptr<GameModuleUI>& p, int n) {
    click(find(p->uiClip(), "game" + std::to_string(n) + "_btn"));
    auto g = std::dynamic_pointer_cast<AbstractGame>(p->newModule());
    EXPECT_TRUE(g) << "game " << n;
    if (g) {
      EXPECT_TRUE(pumpUntil([&] { return g->isBuilt(); })) << "game " << n << " never showed";
    }
    return g;
  }
};

TEST_F(ParkTest, EachButtonOpensItsGameOverTheParkAndClosingItBringsTheParkBack) {
  auto p = openPark();
  EXPECT_EQ(p->uiClip()->parent(), root_.get());
  EXPECT_EQ(park_->parent(), nullptr) << "the map is off while the park shows";
  // One test of the type per button, in button order: game n is checked by entry n - 1, so a
  // button wired to the wrong game fails even if that game opens properly.
  const std::vector<std::function<bool(AbstractGame*)>> kinds{
      [](AbstractGame* g) { return dynamic_cast<Game1UI*>(g) != nullptr; },
      [](AbstractGame* g) { return dynamic_cast<Game2UI*>(g) != nullptr; },
      [](AbstractGame* g) { return dynamic_cast<Game3UI*>(g) != nullptr; },
      [](AbstractGame* g) { return dynamic_cast<Game4UI*>(g) != nullptr; },
      [](AbstractGame* g) { return dynamic_cast<Game5UI*>(g) != nullptr; },
      [](AbstractGame* g) { return dynamic_cast<Game6UI*>(g) != nullptr; },
      [](AbstractGame* g) { return dynamic_cast<Game7UI*>(g) != nullptr; }};
  // All seven games open from the same park, so each round also shows that the park still works
  // after the previous game gave the screen back. The ids follow the buttons: game 3 is 1003.
  for (int n = 1; n <= 7; ++n) {
    auto g = openGame(p, n);
    ASSERT_TRUE(g);
    EXPECT_TRUE(kinds[static_cast<std::size_t>(n - 1)](g.get())) << "button " << n << " opened " << typeid(*g).name();
    EXPECT_EQ(g->gameId(), 1000u + static_cast<unsigned>(n));
    EXPECT_EQ(p->uiClip()->parent(), nullptr) << "game " << n << " takes the park off";
    EXPECT_EQ(g->uiClip()->parent(), root_.get());
    // On the start menu return_btn leaves the game, while on the pause dialog the button of that
    // name resumes it.
    click(in(g, "gameStart_mc", "return_btn"));
    loop_.tick();
    EXPECT_TRUE(g->isClosed());
    EXPECT_EQ(p->uiClip()->parent(), root_.get()) << "closing game " << n << " brings the park back";
    EXPECT_EQ(park_->parent(), nullptr) << "not the map";
  }
  // Played and left midway, a game comes back to the park the same way.
  auto g = openGame(p, 6);
  click(in(g, "gameStart_mc", "play_btn"));
  click(g->panelNamed("exit_btn"));
  click(in(g, "zttc_mc", "exit_btn"));
  EXPECT_EQ(p->uiClip()->parent(), root_.get());
}

TEST_F(ParkTest, TheBackgroundDoesNothingAndExitBringsTheScreenBeneathBack) {
  auto p = openPark();
  // The click lands on the park's clip itself and not on a button, so no game may open and the
  // park must stay.
  click(p->uiClip());
  EXPECT_FALSE(p->newModule());
  EXPECT_FALSE(p->isClosed());
  click(find(p->uiClip(), "exit_btn"));
  EXPECT_TRUE(p->isClosed());
  EXPECT_EQ(park_->parent(), root_.get());
  EXPECT_EQ(p->uiClip()->parent(), nullptr);
}

TEST_F(ParkTest, ALogoutInsideAGameClosesTheGameAndTheParkWithNothingPutBack) {
  // These three hold more than the shell does: game 5 the grid's lists, game 6 the falling number,
  // game 7 the keypad and its bubbles. Each has its own check below.
  for (int n : {5, 6, 7}) {
    // Counted before the park opens, so the equal count at the end shows that the park, the game
    // and a keypad were all taken off the books.
    const std::size_t before = AbstractGUI::openScreenCount();
    auto p = openPark();
    auto g = openGame(p, n);
    ASSERT_TRUE(g);
    click(in(g, "gameStart_mc", "play_btn"));
    loop_.advanceFrames(30);
    // The event that closes open screens. The game lies over the park and the park over the map,
    // and closing normally puts back what is beneath, so here each has to close without doing
    // that.
    GlobalData::EventOBJ->dispatch("0x0002");
    loop_.tick();
    EXPECT_TRUE(g->isClosed()) << n;
    EXPECT_TRUE(p->isClosed()) << n;
    EXPECT_EQ(root_->numChildren(), 0) << "neither the park nor the map comes back over the login, game " << n;
    // A timer that is gone counts as stopped.
    EXPECT_FALSE(g->timer() && g->timer()->running()) << n;
    EXPECT_FALSE(g->countdownAttached()) << n;
    EXPECT_EQ(AbstractGUI::openScreenCount(), before) << n;
    if (n == 5) {
      // The lists are reached through the class and not the game, so they would outlive it and
      // still be filled when the next grid is built.
      EXPECT_TRUE(Controller::sAry().empty()) << "the grid's lists are emptied";
    }
    // The test still holds the closed game, so its accessors can be asked what it let go of.
    if (auto* g6 = dynamic_cast<Game6UI*>(g.get())) {
      EXPECT_FALSE(g6->answer()) << "the falling number is dropped";
    }
    if (auto* g7 = dynamic_cast<Game7UI*>(g.get())) {
      EXPECT_FALSE(g7->keyboard()) << "the keypad closed";
      EXPECT_TRUE(g7->bubbles().empty());
    }
    // The logout left the root empty, so the map is put back for the next round's park to open
    // over.
    root_->addChild(park_);
  }
}

}  // namespace
