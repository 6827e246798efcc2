/*
 * Turns clicks in the hub's art into screens: the name of the clicked object decides which one is
 * made. Each new screen gets the hub's clip as its previous UI and is held in _newModule, which a
 * later choice overwrites.
 */
#include "com/module/durudo/logicModule/LogicModuleUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/module/durudo/logicModule/GuiLvUI.hpp"
#include "com/utility/Util.hpp"

LogicModuleUI::LogicModuleUI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGUI(std::move(lastUI)) {}

void LogicModuleUI::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + "/logicModule/logicModule.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载逻辑练习模块..");
}

void LogicModuleUI::AbstractControl() {
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &LogicModuleUI::onClick));
}

void LogicModuleUI::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string name = target->name();
  if (name == "guilv_btn") _newModule = rt::make<GuiLvUI>(_ui);
  else if (name == "logicGame1_btn") _newModule = rt::make<LogicGameMenu1UI>(_ui);
  else if (name == "logicGame2_btn") _newModule = rt::make<LogicGameMenu2UI>(_ui);
  else if (name == "logicGame3_btn") _newModule = rt::make<LogicGameMenu3UI>(_ui);
  else if (name == "logicGame4_btn") _newModule = rt::make<LogicGameMenu4UI>(_ui);
  else if (name == "exit_btn") {
    // The reference lasts to the end of this block, so the object survives if exit() drops the
    // last other one.
    auto keep = keepAlive();
    Util::openMainSceneSound();
    exit();
  }
}
