/*
 * Loads the chooser's art and turns a click on it into one of four table screens, or leaves. One
 * listener on the root clip serves all the buttons, which are told apart by the name of the
 * clicked object. A click on anything with another name does nothing.
 */
#include "com/module/durudo/operationModule/KouJueUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/module/durudo/operationModule/ChengUI.hpp"
#include "com/module/durudo/operationModule/ChuUI.hpp"
#include "com/module/durudo/operationModule/JiaUI.hpp"
#include "com/module/durudo/operationModule/JianUI.hpp"
#include "rt/display/display_events.hpp"

KouJueUI::KouJueUI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGUI(std::move(lastUI)) {}
KouJueUI::~KouJueUI() = default;

void KouJueUI::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + "/operationModule/koujue.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载口诀表选项界面...");
}

void KouJueUI::AbstractControl() { addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &KouJueUI::onClick)); }

void KouJueUI::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string name = target->name();
  // Held until the handler returns, so that leaving the screen from inside it cannot destroy the
  // object whose method is running.
  auto keep = keepAlive();
  if (name == "jia_btn") {
    _newModule = rt::make<JiaUI>(_ui);
  } else if (name == "jian_btn") {
    _newModule = rt::make<JianUI>(_ui);
  } else if (name == "cheng_btn") {
    _newModule = rt::make<ChengUI>(_ui);
  } else if (name == "chu_btn") {
    _newModule = rt::make<ChuUI>(_ui);
  } else if (name == "exit_btn") {
    exit();
  }
}
