/*
 * Shows the end screen from the same art as the homework start screen and translates button names
 * into one of two events. The owner, SchoolLearnStart, listens for these and decides what follows.
 */
#include "com/module/school/SchoolLearnOver.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/school/SchoolLearnStart.hpp"
#include "rt/display/display_events.hpp"

void SchoolLearnOver::AbstractAdd() {
  _loader->add(SchoolLearnStart::artAddress(), ResourceLoader::options(Mark::UI_ID), "正在加载UI资源..");
}

void SchoolLearnOver::AbstractIndeControl() {
  // Must precede addEvent: it may replace _ui, and the listener belongs on the clip that is shown.
  SchoolLearnStart::showLinkage(_ui, kLinkage);
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &SchoolLearnOver::onClick));
}

void SchoolLearnOver::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& name = target->name();
  if (name == "BtnClose" || name == "BtnJingJiChang") finish(Event_Close);
  else if (name == "BtnAgain") finish(Event_Again);
}

void SchoolLearnOver::finish(const char* type) {
  // The owner drops its reference inside the event handler, so this handle keeps the object valid
  // until the dispatch returns.
  auto keep = keepAlive();
  exit();  // "0x0007" as well, which nobody needs
  dispatchEvent(UIEvent(type));
}
