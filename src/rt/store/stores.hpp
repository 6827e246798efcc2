#pragma once
// The application's stores, opened once per name and shared: every call with the same name
// yields the same store, so a value written by one screen is seen by the next.
// Files, under the data folder (Settings::dataDir):
//   stores.sqlite            every plain store
//   protected/<name>.sealed  each protected store
//   keys/protected.key       the protected stores' key (0600, folder 0700), unless the desktop
//                            secret service keeps it (then keys/protected.key.in-secret-service)
#include <filesystem>
#include <string>

#include "rt/store/plain_store.hpp"
#include "rt/store/protected_store.hpp"

namespace rt::store {

class Stores {
 public:
  static Store& plain(const std::string& name);
  static Store& protectedStore(const std::string& name);
  // Closes every open store (tests use it to simulate a restart) and, when dir is not empty,
  // uses that data folder from now on instead of the settings'.
  static void reset(const std::filesystem::path& dataDir = {});
  static std::filesystem::path dataDir();
};

}  // namespace rt::store
