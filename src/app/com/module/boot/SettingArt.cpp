/*
 * Loads the settings art into a shared cache in two steps, queue before the loader starts and take
 * once it has finished, and names the control that was clicked.
 */
#include "com/module/boot/SettingArt.hpp"

#include "com/core/util.hpp"
#include "com/data/GlobalData.hpp"
#include "rt/art/art_item.hpp"

std::string SettingArt::address() { return util::getModule(module::Setting); }

void SettingArt::queue(GUI& screen) {
  if (CacheModule::Setting_Cache) return;
  rt::net::ItemOptions options;
  options.id = address();
  screen.LibAdd(address(), options);
}

std::shared_ptr<rt::MovieClip> SettingArt::take(GUI& screen) {
  if (!CacheModule::Setting_Cache) {
    auto art = screen.loader().getContent<rt::art::LoadedArt>(address());
    // A failed load leaves the cache empty, so the next screen to call queue tries again.
    if (art && art->main) CacheModule::Setting_Cache = art->main;
  }
  return CacheModule::Setting_Cache;
}

std::string clickedControl(rt::Event& event, const rt::DisplayObject* art) {
  for (auto* o = dynamic_cast<rt::DisplayObject*>(event.target()); o && o != art; o = o->parent()) {
    const std::string& n = o->name();
    if (!n.empty() && n.rfind("instance", 0) != 0) return n;
  }
  return "";
}
