/*
 * Keeps one replaceable function in a local static: open runs it when set, else it builds and
 * starts a hub.
 */
#include "com/module/boot/HubOpener.hpp"

#include "com/module/boot/ClassMap.hpp"
#include "rt/display/display_object.hpp"

namespace {
std::function<void()>& opener() {
  static std::function<void()> fn;
  return fn;
}
}  // namespace

void HubOpener::open() {
  if (auto fn = opener()) {
    fn();
    return;
  }
  auto hub = rt::make<ClassMap>();
  hub->Init();
}

void HubOpener::set(std::function<void()> fn) { opener() = std::move(fn); }
