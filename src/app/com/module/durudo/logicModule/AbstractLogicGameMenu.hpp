#pragma once
// Base of the four logic games' level menus. A level button starts the menu's game at that level
// (subclasses' onClick); the menu hides while the game runs, comes back when the child leaves it,
// and after a finished play shows the result panel with the game's own clock and the score, from
// which the child closes (back to the menu) or plays again at the same level.
#include <memory>
#include <string>

#include "com/core/AbstractGUI.hpp"

class AbstractLogicGame;
class LogicGameOver_ui;

class AbstractLogicGameMenu : public AbstractGUI {
 public:
  explicit AbstractLogicGameMenu(std::shared_ptr<rt::DisplayObject> lastUI);
  ~AbstractLogicGameMenu() override;

  const std::shared_ptr<AbstractLogicGame>& game() const { return game_; }
  const std::shared_ptr<LogicGameOver_ui>& resultPanel() const { return panel_; }

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;
  virtual std::string artPath() const = 0;
  virtual void onClick(const std::string& name) = 0;
  // Listens on the new game for "0x0006", "0x0007" and "0x0008".
  void addModuleEvent(std::shared_ptr<AbstractLogicGame> game);

 private:
  void onMenuClick(rt::Event& e);
  void onGameShown(rt::Event& e);
  void onGameExit(rt::Event& e);
  void onGameComplete(rt::Event& e);
  void onPanelClose(rt::Event& e);
  void onPanelAgain(rt::Event& e);
  void dropGame();
  void dropPanel();

  std::shared_ptr<AbstractLogicGame> game_;
  std::shared_ptr<LogicGameOver_ui> panel_;
};

// One menu per game; a level button starts that game at its level.
template <class Game, unsigned GameNo, unsigned Levels>
class LogicGameMenuUI : public AbstractLogicGameMenu {
 public:
  explicit LogicGameMenuUI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractLogicGameMenu(std::move(lastUI)) {}

 protected:
  std::string artPath() const override {
    return "/logicModule/logicGames/logicGame" + std::to_string(GameNo) + "/logicGameMenu";
  }
  void onClick(const std::string& name) override {
    for (unsigned level = 1; level <= Levels; ++level)
      if (name == "level" + std::to_string(level) + "_btn") addModuleEvent(rt::make<Game>(level));
  }
};
