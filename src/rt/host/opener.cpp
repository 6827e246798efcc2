/*
 * Checks a web address, then hands it to a launcher held in one process-wide slot, or to
 * spawnDetached when that slot is empty. A refused address never reaches either launcher.
 */
#include "rt/host/opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

extern char** environ;

namespace rt {
namespace {

// The static is built on first use, and the returned reference lets setSpawnFunction assign to it.
Opener::SpawnFunction& spawner() {
  static Opener::SpawnFunction fn;
  return fn;
}

// Only `s` is lowered, so `prefix` must already be in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool Opener::isOpenableUrl(std::string_view url) {
  size_t hostAt = 0;
  if (startsWithNoCase(url, "https://")) hostAt = 8;
  else if (startsWithNoCase(url, "http://")) hostAt = 7;
  else return false;
  // A host must follow; no blanks or control characters anywhere.
  if (hostAt >= url.size() || url[hostAt] == '/' || url[hostAt] == '?' || url[hostAt] == '#') return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

bool Opener::openUrl(std::string_view url) {
  if (!isOpenableUrl(url)) return false;
  std::vector<std::string> argv{"xdg-open", std::string(url)};
  return spawner() ? spawner()(argv) : spawnDetached(argv);
}

void Opener::setSpawnFunction(SpawnFunction fn) { spawner() = std::move(fn); }

bool Opener::spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // The pointers borrow the strings of `argv`, which outlive the spawn call.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // True means only that the child started, not that the address was opened.
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // The opener hands the address to the browser and exits; reap it off the loop thread.
  std::thread([pid] {
    int status = 0;
    // Without this wait the finished child would stay a zombie until the application ends.
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace rt
