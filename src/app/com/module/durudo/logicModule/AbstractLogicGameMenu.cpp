/*
 * Leads the child from the level menu into a game, on to the result panel and back. A click that
 * is not the exit button reaches the subclass's onClick, which hands a new game to addModuleEvent;
 * from then on the game's events hide the menu, bring it back or open the panel. game_ doubles as
 * the busy flag: while it is set no other level starts, so each way back to the menu goes through
 * dropGame.
 */
#include "com/module/durudo/logicModule/AbstractLogicGameMenu.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/logicModule/AbstractLogicGame.hpp"
#include "com/module/durudo/logicModule/LogicGameOver_ui.hpp"
#include "com/utility/Util.hpp"

AbstractLogicGameMenu::AbstractLogicGameMenu(std::shared_ptr<rt::DisplayObject> lastUI)
    : AbstractGUI(std::move(lastUI)) {}
AbstractLogicGameMenu::~AbstractLogicGameMenu() = default;

void AbstractLogicGameMenu::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + artPath() + ".art", ResourceLoader::options(Mark::UI_ID), "正在加载游戏菜单..");
}

void AbstractLogicGameMenu::AbstractControl() {
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &AbstractLogicGameMenu::onMenuClick));
}

void AbstractLogicGameMenu::onMenuClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  auto keep = keepAlive();
  const std::string name = target->name();
  // Exit is handled before the busy check below, so it also works while a game is set. Panel and
  // game are dropped before the menu itself exits.
  if (name == "exit_btn") {
    dropPanel();
    dropGame();
    exit();
    return;
  }
  // A game already starting or running takes no second one.
  if (game_) return;
  onClick(name);
}

void AbstractLogicGameMenu::addModuleEvent(std::shared_ptr<AbstractLogicGame> game) {
  if (!game) return;
  game_ = std::move(game);
  // The base's _newModule refers to the same game, so dropGame has to reset both.
  _newModule = game_;
  auto m = game_->asModule();
  addEvent(m, UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &AbstractLogicGameMenu::onGameShown));
  addEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &AbstractLogicGameMenu::onGameExit));
  addEvent(m, UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &AbstractLogicGameMenu::onGameComplete));
}

void AbstractLogicGameMenu::dropGame() {
  if (!game_) return;
  if (auto m = game_->asModule()) {
    // The listeners go before close(), so nothing the game raises while closing can come back into
    // this menu's handlers.
    removeEvent(m, UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &AbstractLogicGameMenu::onGameShown));
    removeEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &AbstractLogicGameMenu::onGameExit));
    removeEvent(m, UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &AbstractLogicGameMenu::onGameComplete));
  }
  // A finished game kept its art for play again; it is not reused, so it lets go of it now.
  if (!game_->isClosed()) game_->close();
  game_.reset();
  _newModule.reset();
}

void AbstractLogicGameMenu::dropPanel() {
  if (!panel_) return;
  auto p = panel_->asModule();
  if (p) {
    removeEvent(p, LogicGameOver_ui::BTN_CLOSE, rt::Listener::of(this, &AbstractLogicGameMenu::onPanelClose));
    removeEvent(p, LogicGameOver_ui::BTN_PLAYAGAIN, rt::Listener::of(this, &AbstractLogicGameMenu::onPanelAgain));
  }
  if (!panel_->isClosed()) panel_->close();
  panel_.reset();
  Util::clearGlobalBitmap();
}

void AbstractLogicGameMenu::onGameShown(rt::Event&) { hide(); }

void AbstractLogicGameMenu::onGameExit(rt::Event&) {
  auto keep = keepAlive();
  dropGame();
  show();
}

void AbstractLogicGameMenu::onGameComplete(rt::Event& e) {
  if (!game_) return;
  const std::string time = Util::timeConversion(game_->s());
  // The score stays "0" when the event is no UIEvent or carries no PracticeResult.
  std::string score = "0";
  if (auto* ev = dynamic_cast<UIEvent*>(&e))
    if (const auto* r = std::any_cast<PracticeResult>(&ev->data)) score = std::to_string(r->score);
  panel_ = rt::make<LogicGameOver_ui>(time, score);
  auto p = panel_->asModule();
  addEvent(p, LogicGameOver_ui::BTN_CLOSE, rt::Listener::of(this, &AbstractLogicGameMenu::onPanelClose));
  addEvent(p, LogicGameOver_ui::BTN_PLAYAGAIN, rt::Listener::of(this, &AbstractLogicGameMenu::onPanelAgain));
}

void AbstractLogicGameMenu::onPanelClose(rt::Event&) {
  auto keep = keepAlive();
  dropPanel();
  dropGame();
  show();
}

void AbstractLogicGameMenu::onPanelAgain(rt::Event&) {
  auto keep = keepAlive();
  // Only the panel is dropped. The game keeps its listeners, so its next completion builds a new
  // panel through onGameComplete.
  dropPanel();
  if (game_) game_->again();
}
