/*
 * Shows the planet screen and opens one pass map at a time over it. Its clip _ui serves as the
 * screen beneath a map, so the map's CLEAR event arrives there and leads to onClear(); the
 * ordinary way out is exit_btn, which leaves lastUI() intact.
 */
#include "com/module/durudo/passModule/MathPlanetUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/module/durudo/passModule/PassMaps.hpp"
#include "rt/display/display_events.hpp"

MathPlanetUI::MathPlanetUI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGUI(std::move(lastUI)) {}

std::shared_ptr<rt::DisplayObject> MathPlanetUI::lastUI() const {
  return cleared_ ? nullptr : AbstractGUI::lastUI();
}

void MathPlanetUI::AbstractAdd() {
  // The planet screen and its four maps come from the remote root.
  Mark::PNAME_MODULE = GlobalData::webModule;
  // Uses the root assigned just above, so that assignment has to come first.
  _loader->add(Mark::PNAME_MODULE + "/passModule/mathPlanet.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载数字星球..");
}

void MathPlanetUI::AbstractControl() {
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &MathPlanetUI::onClick));
  addEvent(_ui, AbstractPass::CLEAR, rt::Listener::of(this, &MathPlanetUI::onClear));
}

void MathPlanetUI::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& name = target->name();
  if (name == "exit_btn") return exit();
  // A closed map stays in _newModule until the next one replaces it, hence the isClosed() test.
  if (_newModule && !_newModule->isClosed()) return;  // a map already loading or shown
  if (name == "btn1") _newModule = rt::make<MPPass1UI>(_ui);
  else if (name == "btn2") _newModule = rt::make<MPPass2UI>(_ui);
  else if (name == "btn3") _newModule = rt::make<MPPass3UI>(_ui);
  else if (name == "btn4") _newModule = rt::make<MPPass4UI>(_ui);
}

void MathPlanetUI::onClear(rt::Event&) {
  Mark::PNAME_MODULE = GlobalData::localModule;
  // Must precede exit(), or lastUI() would still offer the screen beneath.
  cleared_ = true;
  exit();
}
