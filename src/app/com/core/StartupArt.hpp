#pragma once
// The application's own start-up art (the start-up progress clip `PB`, the head placeholders).
// It stays out of the application's class space on purpose: the maths art defines another `PB`,
// so each family takes its symbol from its own bundle.
#include <string>

#include "rt/art/bundle.hpp"

struct StartupArt {
  StartupArt() = delete;
  static constexpr const char* kAddress = "/appapk/boot/startup.art";

  // Read from the package on first use; none when the file is missing or unreadable.
  static rt::art::BundlePtr bundle();
  // Replaces the bundle (tests; none makes the next call read the package again).
  static void set(rt::art::BundlePtr bundle);
  // A new instance of a symbol of the start-up art, or none.
  static rt::DisplayObjectPtr create(const std::string& name);
};
