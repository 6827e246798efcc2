/*
 * Listens to a set of modules on behalf of an owner and sends its own completion and exit events.
 * A subclass has to supply firstObj and moduleComplete, since the versions here throw. The ways of
 * clearing meet in release, which does nothing once cleared_ is set.
 */
#include "com/core/AbstractModuleManager.hpp"

#include <algorithm>
#include <stdexcept>

#include "com/utility/Util.hpp"

namespace {
const char* const kMustOverride = "子类需重写";
}

AbstractModuleManager::~AbstractModuleManager() = default;

void AbstractModuleManager::addModuleEvents(const std::shared_ptr<IIndeModule>& obj) {
  if (!obj || std::find(modules_.begin(), modules_.end(), obj) != modules_.end()) return;
  modules_.push_back(obj);
  addEvent(obj, UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &AbstractModuleManager::onModuleIntoStage));
  addEvent(obj, UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &AbstractModuleManager::onModuleComplete));
  addEvent(obj, UIEvent::MODULE_EXIT, rt::Listener::of(this, &AbstractModuleManager::onModuleExit));
}

// A finished module may leave its snapshot standing; it goes only when the next art has arrived,
// so the display does not fall empty in between.
void AbstractModuleManager::onModuleIntoStage(rt::Event&) { Util::clearGlobalBitmap(); }

void AbstractModuleManager::onModuleComplete(rt::Event& e) {
  auto keep = weak_from_this().lock();
  moduleComplete(e);
}

void AbstractModuleManager::onModuleExit(rt::Event& e) {
  auto keep = weak_from_this().lock();
  moduleExit(&e);
}

void AbstractModuleManager::moduleComplete(rt::Event&) { throw std::logic_error(kMustOverride); }

std::shared_ptr<IIndeModule> AbstractModuleManager::firstObj() const { throw std::logic_error(kMustOverride); }

void AbstractModuleManager::again() {
  if (auto first = firstObj()) first->again();
}

void AbstractModuleManager::release(bool viaClear2) {
  if (cleared_) return;
  auto keep = weak_from_this().lock();
  if (viaClear2) clear2();
  else clear();
  // Comes before the modules are cleared, so that events they send meanwhile no longer reach this
  // manager.
  removeEventAll();
  Util::clearGlobalBitmap();
  // Copied: a module's release may run code that touches this list.
  auto modules = modules_;
  for (auto& module : modules) module->moduleCleared();
  cleared_ = true;
}

void AbstractModuleManager::moduleCleared() { release(false); }

void AbstractModuleManager::moduleExit2() { release(true); }

void AbstractModuleManager::moduleExit(rt::Event*) {
  auto keep = weak_from_this().lock();
  // The modules are cleared before the owner hears of the exit. The event goes out even if they
  // had been cleared earlier.
  moduleCleared();
  dispatchEvent(UIEvent(UIEvent::MODULE_EXIT));
}

// Only reports; the modules keep their resources, so again can still replay from the first one.
void AbstractModuleManager::complete() { dispatchEvent(UIEvent(UIEvent::MODULE_COMPLETE, overData())); }
