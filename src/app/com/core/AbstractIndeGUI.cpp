/*
 * Turns the life of a screen into events for its owner: arrival on the stage, completion and exit.
 * Completion strips the listeners and frame scripts and takes the art off, so again has to wire
 * the module anew before the art returns.
 */
#include "com/core/AbstractIndeGUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"

AbstractIndeGUI::AbstractIndeGUI() : AbstractGUI(nullptr) {}

AbstractIndeGUI::~AbstractIndeGUI() = default;

std::shared_ptr<IIndeModule> AbstractIndeGUI::asModule() {
  auto self = keepAlive();
  // The new pointer shares ownership with the screen but points at its IIndeModule part; it is
  // null when no shared pointer owns the screen.
  return self ? std::shared_ptr<IIndeModule>(self, static_cast<IIndeModule*>(this)) : nullptr;
}

void AbstractIndeGUI::bookIntoStage() {
  addEvent(_ui, rt::events::kAddedToStage, rt::Listener::of(this, &AbstractIndeGUI::addToStage));
}

void AbstractIndeGUI::addToStage(rt::Event&) {
  auto keep = keepAlive();  // the owner's reaction may drop this module
  dispatchEvent(UIEvent(UIEvent::MODULE_INTO_STAGE));
}

void AbstractIndeGUI::AbstractControl() {
  bookIntoStage();
  AbstractIndeControl();
}

void AbstractIndeGUI::moduleComplete(bool clearLib, bool backBtm) {
  auto keep = keepAlive();
  removeEventAll();
  removeScriptAll();
  if (clearLib) moduleCleared();
  else bookIntoStage();
  if (backBtm) bitmapUI();
  else hide();
  // Sent last, so an owner that calls again from its handler finds the teardown finished.
  dispatchEvent(UIEvent(UIEvent::MODULE_COMPLETE, overData()));
}

void AbstractIndeGUI::again() {
  auto keep = keepAlive();
  AbstractIndeControl();
  // A replayed module hears the global close again, or it would outlive a logout on the display.
  if (_ui) addEvent(GlobalData::EventOBJ, UIEvent::MEXIT, rt::Listener::of(this, &AbstractIndeGUI::onReplayClose));
  if (_ui && GlobalData::mainUI) GlobalData::mainUI->addChild(_ui);
}

void AbstractIndeGUI::onReplayClose(rt::Event& e) { modExit(e); }

void AbstractIndeGUI::moduleCleared() {
  if (!_loader) return;
  _loader->removeAll();
  _loader.reset();
  releaseFromRegistry();
}

// The qualified call matters: a virtual exit() would land in the override below, which calls close
// again without end.
void AbstractIndeGUI::close() { AbstractGUI::exit(); }

void AbstractIndeGUI::exit() {
  auto keep = keepAlive();
  close();
  dispatchEvent(UIEvent(UIEvent::MODULE_EXIT));
}

// There is no screen beneath to forget, so this goes straight to the exit that also tells the
// owner.
void AbstractIndeGUI::modExit(rt::Event&) { exit(); }
