#pragma once
// The logic activities' test world: the maths test world with a stand-in for the map's clip, the
// logic hub opened over it, and helpers to open a level menu and play its game on the virtual clock.
#include <memory>
#include <string>

#include "com/module/durudo/logicModule/LogicGameOver_ui.hpp"
#include "com/module/durudo/logicModule/LogicModuleUI.hpp"
#include "mod/mod_fixture.hpp"

namespace logictest {

class LogicTest : public modtest::ModTest {
 protected:
  void SetUp() override {
    ModTest::SetUp();
    map_ = std::make_shared<rt::MovieClip>();
    map_->setName("map");
    root_->addChild(map_);
  }
  void TearDown() override {
    hub_.reset();
    ModTest::TearDown();
  }

  void openHub() {
    hub_ = rt::make<LogicModuleUI>(map_);
    ASSERT_TRUE(built(hub_));
  }
  // Clicks the hub's button for game N and waits for its level menu.
  std::shared_ptr<AbstractLogicGameMenu> openMenu(unsigned game) {
    openHub();
    click(find(hub_->uiClip(), "logicGame" + std::to_string(game) + "_btn"));
    auto menu = std::dynamic_pointer_cast<AbstractLogicGameMenu>(hub_->opened());
    EXPECT_TRUE(menu && built(menu));
    return menu;
  }
  // Starts the menu's game at a level and waits until it shows.
  std::shared_ptr<AbstractLogicGame> start(const std::shared_ptr<AbstractLogicGameMenu>& menu, unsigned level) {
    click(find(menu->uiClip(), "level" + std::to_string(level) + "_btn"));
    auto game = menu->game();
    EXPECT_TRUE(game);
    if (!game) return nullptr;
    EXPECT_TRUE(pumpUntil([&] { return game->isBuilt() && game->uiClip()->stage(); }));
    return game;
  }
  // Frames until the round after `round` has begun (or the play is over).
  bool nextRound(const std::shared_ptr<AbstractLogicGame>& game, unsigned round) {
    for (int k = 0; k < 200; ++k) {
      if (game->currentRound() > round || !game->uiClip()->parent()) return true;
      loop_.advanceFrames(1);
    }
    return false;
  }
  bool panelShown(const std::shared_ptr<AbstractLogicGameMenu>& menu) {
    return pumpUntil([&] { return menu->resultPanel() && menu->resultPanel()->isBuilt() &&
                                  menu->resultPanel()->uiClip()->parent(); });
  }
  std::string panelText(const std::shared_ptr<AbstractLogicGameMenu>& menu, const std::string& name) {
    auto t = find<rt::TextField>(menu->resultPanel()->uiClip(), name);
    return t ? t->text() : "?";
  }

  std::shared_ptr<rt::MovieClip> map_;
  std::shared_ptr<LogicModuleUI> hub_;
};

}  // namespace logictest
