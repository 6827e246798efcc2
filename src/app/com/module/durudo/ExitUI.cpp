/*
 * Loads the quit dialog and maps a click, through the name of the art's direct child it fell in,
 * to quitting or closing.
 */
#include "com/module/durudo/ExitUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"
#include "rt/host/host.hpp"

void ExitUI::AbstractAdd() { _loader->add(kArt, ResourceLoader::options(Mark::UI_ID), "正在加载主场景.."); }

void ExitUI::AbstractControl() { addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &ExitUI::onClick)); }

// Once the dialog is built this stays false, even if a later batch fails.
bool ExitUI::loadFailed() const { return !isBuilt() && resourceLoader() && resourceLoader()->batchFailed(); }

void ExitUI::onClick(rt::Event& e) {
  // The clicked instance is the child of the art on the target's path.
  auto* node = dynamic_cast<rt::DisplayObject*>(e.target());
  while (node && node->parent() && node->parent() != _ui.get()) node = node->parent();
  const std::string name = node ? node->name() : "";
  if (name == "btnYES") {
    // The first way available wins: the replaceable function, then the host, then the bare loop.
    if (quitApplication) quitApplication();
    else if (auto* host = rt::Host::current()) host->quit();
    else if (rt::Loop::hasCurrent()) rt::Loop::current().quit();
  } else if (name == "btnNO") {
    exit();
  }
}
