/*
 * Fills two hooks with lambdas that make a new screen at every call and keep no pointer to it.
 */
#include "screen_wiring.hpp"

#include "com/core/CoreHooks.hpp"
#include "com/module/boot/loginUI.hpp"
#include "com/module/durudo/others_ui/Error_ui.hpp"

void wireScreens() {
  CoreHooks::openLogin = [] { rt::make<loginUI>()->Init(); };
  CoreHooks::showReplyError = [] { rt::make<Error_ui>(); };
}
