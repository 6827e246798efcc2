/*
 * Turns a click on one of two named buttons into one event, sent after the screen has closed;
 * other clicks do nothing.
 */
#include "com/module/durudo/freeCourses/TeachingOver_ui.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "rt/display/display_events.hpp"

void TeachingOver_ui::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + "/freeCourses/teachingOver.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载UI资源..");
}

void TeachingOver_ui::AbstractIndeControl() {
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &TeachingOver_ui::onClick));
}

void TeachingOver_ui::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& name = target->name();
  const char* result = name == "teachingAgain_btn" ? BTN_TEACHINGAGAIN : name == "exit_btn" ? BTN_EXIT : nullptr;
  if (!result) return;
  // Both pointers are taken before close, which may drop other owners, so the event can still go
  // out from a live object.
  auto keep = keepAlive();
  auto self = asModule();
  close();
  self->dispatchEvent(UIEvent(result));
}
