#pragma once
// Opens a web address outside the application with the desktop's opener (xdg-open). Only http and
// https addresses go out; the address travels as one argument, never through a shell.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Opener {
 public:
  // Starts a program from an argument list (argv[0] looked up on PATH); false when it could not.
  using SpawnFunction = std::function<bool(const std::vector<std::string>& argv)>;

  // False (and nothing started) for anything but a well-formed http(s) address.
  static bool openUrl(std::string_view url);
  static bool isOpenableUrl(std::string_view url);
  // Tests replace the launcher; an empty function restores the real one.
  static void setSpawnFunction(SpawnFunction fn);
  // The real launcher: posix_spawnp, with the child reaped in the background.
  static bool spawnDetached(const std::vector<std::string>& argv);
};

}  // namespace rt
