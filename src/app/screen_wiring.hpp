#pragma once
// Sets the hooks through which the lower layers open screens (CoreHooks). The root screen calls
// it at start-up; tests that run screens without the root call it in their set-up.
void wireScreens();
