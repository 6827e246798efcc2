#pragma once
// The swipe gate before the hub's profile button: the arrow on "mcTD" shows a way (frame 1 left,
// frame 2 right) and a horizontal swipe that way runs the guarded action once and closes the
// gate. A swipe the other way, or a vertical one, does nothing.
#include <functional>
#include <memory>

#include "com/core/GUI.hpp"

class UserConfirmationByShouShi : public GUI {
 public:
  using Action = std::function<void()>;
  explicit UserConfirmationByShouShi(Action YesExe = {});
  ~UserConfirmationByShouShi() override;

  void Init();
  void Clear() override;

  // The direction asked for: 0 left, 1 right.
  int m_fx = 0;
  const std::shared_ptr<rt::MovieClip>& panel() const { return panel_; }

 private:
  void ShowUI();
  void onSwipe(rt::Event& event);
  void onPanelClick(rt::Event& event);

  Action m_EexYES;
  std::shared_ptr<rt::MovieClip> panel_;
  bool closed_ = false;
};
