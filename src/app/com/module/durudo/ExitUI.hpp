#pragma once
// The quit dialog the back key opens over any screen: art `appapk/boot/exit` with `btnYES` (quit the
// application) and `btnNO` (close). It also closes on the global close.
#include <functional>

#include "com/core/AbstractGUI.hpp"

class ExitUI : public AbstractGUI {
 public:
  static constexpr const char* kArt = "appapk/boot/exit.art";
  ExitUI() : AbstractGUI(nullptr) {}

  // Whether its art failed to load (it can then never show).
  bool loadFailed() const;

  // How "btnYES" ends the application; tests replace it. Empty: the host's quit.
  static inline std::function<void()> quitApplication;

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;

 private:
  void onClick(rt::Event& e);
};
