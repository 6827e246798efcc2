#pragma once
// Opens the hub after a successful login (login screen, recovery re-login): a new ClassMap and its
// Init. Tests replace the opener to see that the hub was asked for without running it.
#include <functional>

struct HubOpener {
  HubOpener() = delete;
  static void open();
  // An empty function restores the default.
  static void set(std::function<void()> opener);
};
