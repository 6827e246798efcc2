#pragma once
// The logic hub, opened from the course map: the number-pattern worksheet and the level menus of
// the four logic games. Each opened screen takes the hub's clip off while it shows and puts it back
// when it exits; the hub's exit brings back the map.
#include <memory>

#include "com/core/AbstractGUI.hpp"
#include "com/module/durudo/logicModule/AbstractLogicGameMenu.hpp"
#include "com/module/durudo/logicModule/logicGames/LogicGame3.hpp"
#include "com/module/durudo/logicModule/logicGames/LogicGame4.hpp"
#include "com/module/durudo/logicModule/logicGames/PictureChoiceGame.hpp"

using LogicGameMenu1UI = LogicGameMenuUI<logicGame1::LogicGameUI, 1, 3>;
using LogicGameMenu2UI = LogicGameMenuUI<logicGame2::LogicGameUI, 2, 2>;
using LogicGameMenu3UI = LogicGameMenuUI<logicGame3::LogicGameUI, 3, 2>;
using LogicGameMenu4UI = LogicGameMenuUI<logicGame4::LogicGameUI, 4, 2>;

class LogicModuleUI : public AbstractGUI {
 public:
  explicit LogicModuleUI(std::shared_ptr<rt::DisplayObject> lastUI);
  const std::shared_ptr<AbstractGUI>& opened() const { return _newModule; }

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;

 private:
  void onClick(rt::Event& e);
};
