#pragma once
// What the hub opens that lives in later screens: the maths module root, the parental gates, the
// settings, profile and avatar screens. Each is a slot filled by the screen's own code (or a test);
// an empty slot makes its button do nothing.
#include <functional>
#include <memory>

#include "rt/display/display_object.hpp"

// The maths module root `mod` for "btnmain", with its info handed over; none while the module is
// not part of the application. It reports "0x0001" when the child leaves the module.
std::shared_ptr<rt::DisplayObjectContainer> openMathsModule();

// The application's own gates and screens, the slots' defaults.
void openDivisionGate(std::function<void()> action);
void openSwipeGate(std::function<void()> action);
void openSettingsScreen();
void openProfileScreen(std::function<void()> onProfileClosed);
void openAvatarScreen(std::function<void()> onAvatarClosed);

struct HubHooks {
  HubHooks() = delete;
  using Action = std::function<void()>;
  // Replaces openMathsModule (tests).
  inline static std::function<std::shared_ptr<rt::DisplayObjectContainer>()> mathsModuleFactory;
  // The division gate (UserConfirmation) and the swipe gate (UserConfirmationByShouShi): run the
  // action only when the grown-up passes.
  inline static std::function<void(Action)> divisionGate = openDivisionGate;
  inline static std::function<void(Action)> swipeGate = openSwipeGate;
  // SystemSetting, UserInfo (with the hub's ReKuang for its "0x0002"), HeadManager (with ReLoad).
  inline static Action openSettings = openSettingsScreen;
  inline static std::function<void(Action onProfileClosed)> openProfile = openProfileScreen;
  inline static std::function<void(Action onAvatarClosed)> openAvatarHost = openAvatarScreen;
};
