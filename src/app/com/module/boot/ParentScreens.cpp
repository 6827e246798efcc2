// The hub's gated screens: the slots of HubHooks filled with the gates, the settings and the profile.
#include "com/event/UIEvent.hpp"
#include "com/module/boot/HeadManager.hpp"
#include "com/module/boot/HubHooks.hpp"
#include "com/module/boot/SystemSetting.hpp"
#include "com/module/boot/UserConfirmation.hpp"
#include "com/module/boot/UserConfirmationByShouShi.hpp"
#include "com/module/boot/UserInfo.hpp"

// The pointer from make is a temporary, so the gate lives past this line through the keepOpen call
// in its Init.
void openDivisionGate(HubHooks::Action action) { rt::make<UserConfirmation>(std::move(action))->Init(); }

void openSwipeGate(HubHooks::Action action) { rt::make<UserConfirmationByShouShi>(std::move(action))->Init(); }

void openSettingsScreen() { rt::make<SystemSetting>()->Init(); }

void openProfileScreen(HubHooks::Action onProfileClosed) {
  auto screen = rt::make<UserInfo>();
  // An empty callback adds no listener, as calling an empty std::function throws. The lambda holds
  // its own copy because it outlives this call.
  if (onProfileClosed)
    screen->addEventListener(UIEvent::MEXIT, rt::Listener::keyed(screen.get(), "profile closed",
                                                                 [onProfileClosed](rt::Event&) { onProfileClosed(); }));
  screen->Init();
}

void openAvatarScreen(HubHooks::Action onAvatarClosed) {
  auto host = rt::make<HeadManager>();
  // Added before Init, so that a close during start-up is heard too, such as the one HeadManager
  // makes when its panel is missing.
  if (onAvatarClosed)
    host->addEventListener(UIEvent::MEXIT, rt::Listener::keyed(host.get(), "avatar closed",
                                                               [onAvatarClosed](rt::Event&) { onAvatarClosed(); }));
  host->Init();
}
