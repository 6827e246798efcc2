#pragma once
// What the screen bases and helpers of com/core ask of the screens above them. The application
// sets these once (wireScreens in screen_wiring.hpp), so nothing in com/core includes a screen.
// An empty hook does nothing.
#include <functional>

struct CoreHooks {
  CoreHooks() = delete;

  // Opens a fresh login screen with its form: the logout's last step, and the hub's way back.
  inline static std::function<void()> openLogin;
  // Opens the maths error popup for a reply the loader's check refused.
  inline static std::function<void()> showReplyError;

  static void call(const std::function<void()>& hook) {
    if (hook) hook();
  }
};
