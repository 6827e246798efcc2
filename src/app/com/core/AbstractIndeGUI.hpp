#pragma once
// A maths screen that reports to its owner instead of standing on its own: a course stage, a
// between-stage screen, the menu, the keypad, the error popup. It has no screen beneath.
//
// It reports "0x0006" each time its art reaches the display while it listens for that (first build,
// and `again` after a completion that kept its resources), "0x0008" with overData() from
// moduleComplete, and "0x0007" from exit (its own or the global close).
//
// `again` books the global close anew, so a replayed module closes on logout like a fresh one.
#include <any>
#include <memory>

#include "com/core/AbstractGUI.hpp"
#include "com/core/IIndeModule.hpp"

class AbstractIndeGUI : public AbstractGUI, public IIndeModule {
 public:
  AbstractIndeGUI();
  ~AbstractIndeGUI() override;

  void again() override;
  // Empties and drops the loader (when there still is one) and lets OpenScreens go of it.
  void moduleCleared() override;
  // Closes and reports "0x0007".
  void exit() override;
  // Closes without any event (popups that report their own event types).
  void close();

  // This module as the dispatcher its owner listens on.
  std::shared_ptr<IIndeModule> asModule();

 protected:
  // Wires the built screen; runs again on every `again`, so it sets up every listener it needs.
  virtual void AbstractIndeControl() {}
  // The data of "0x0008"; empty in the base.
  virtual std::any overData() { return {}; }

  void AbstractControl() final;
  void moduleComplete(bool clearLib = false, bool backBtm = true);
  void modExit(rt::Event& e) override;

 private:
  void addToStage(rt::Event& e);
  void onReplayClose(rt::Event& e);
  void bookIntoStage();
};
