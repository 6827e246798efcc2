/*
 * Loads the certificate's art and waits for a click on its close button, then closes itself and
 * tells its listeners.
 */
#include "com/module/durudo/others_ui/Certificate_ui.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/movie_clip.hpp"

void Certificate_ui::AbstractAdd() {
  rt::net::ItemOptions o;
  o.id = Mark::UI_ID;
  _loader->add(Mark::PNAME_MODULE + "/others_ui/certificate.art", o, "正在加载奖状..");
}

void Certificate_ui::AbstractIndeControl() {
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &Certificate_ui::onClick));
}

void Certificate_ui::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target || target->name() != "close_btn") return;
  // The event is dispatched after close(), so the object must be kept alive until the handler
  // ends.
  auto keep = keepAlive();
  close();
  dispatchEvent(UIEvent(BTN_CLOSE));
}
