/*
 * Loads the hub's art and opens the activity whose button was clicked, or leaves. One listener on
 * the root clip receives the clicks and chooses by the target's name. The newest activity is held
 * in _newModule, which also serves as the gate: until it has been built or closed, another press
 * makes nothing. The exit button is exempt from that gate, so the hub can be left while an
 * activity is loading.
 */
#include "com/module/durudo/operationModule/OperationModuleUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/module/durudo/logicModule/GuiLvUI.hpp"
#include "com/module/durudo/operationModule/KouJueUI.hpp"
#include "com/module/durudo/operationModule/LianGongFangUI.hpp"
#include "com/module/durudo/operationModule/ShuShiUI.hpp"
#include "com/module/durudo/operationModule/YuYinKouSuanUI.hpp"
#include "com/module/durudo/operationModule/ZhiNengChuTiUI.hpp"
#include "rt/display/display_events.hpp"

OperationModuleUI::OperationModuleUI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGUI(std::move(lastUI)) {}
OperationModuleUI::~OperationModuleUI() = default;

void OperationModuleUI::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + "/operationModule/operationModule.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载算术练习模块..");
}

void OperationModuleUI::AbstractControl() {
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &OperationModuleUI::onClick));
}

void OperationModuleUI::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string name = target->name();
  // Keeps the hub alive to the end of the handler, since exit() is called from inside it.
  auto keep = keepAlive();
  // One activity at a time: presses while the last one is still loading are ignored.
  if (name != "exit_btn" && _newModule && !_newModule->isClosed() && !_newModule->isBuilt()) return;
  if (name == "zhinengchuti_btn") {
    _newModule = rt::make<ZhiNengChuTiUI>(_ui);
  } else if (name == "koujue_btn") {
    _newModule = rt::make<KouJueUI>(_ui);
  } else if (name == "shushi_btn") {
    _newModule = rt::make<ShuShiUI>(_ui);
  } else if (name == "yuyinkousuan_btn") {
    _newModule = rt::make<YuYinKouSuanUI>(_ui);
  } else if (name == "liangongfang_btn") {
    _newModule = rt::make<LianGongFangUI>(_ui);
  } else if (name == "guilv_btn") {
    _newModule = rt::make<GuiLvUI>(_ui);
  } else if (name == "exit_btn") {
    exit();
  }
}
