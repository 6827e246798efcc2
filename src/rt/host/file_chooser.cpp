/*
 * Asks the user for a file through whatever the desktop offers and hands the answer back on the
 * loop. The desktop portal is tried first where sd-bus is built in, then zenity, then kdialog; an
 * attempt that finds no working chooser passes on to the next, while a cancel ends the search. The
 * dialog blocks a detached thread of its own, which leaves its answer in a locked shared block. A
 * poller on the loop picks it up from there and calls the callback. An installed chooser replaces
 * all of this.
 */
#include "rt/host/file_chooser.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "rt/core/loop.hpp"

#ifdef RT_HAVE_SDBUS
#include <systemd/sd-bus.h>
#endif

// Passed on to the child, so that the dialog program sees the same display and session variables.
extern char** environ;

namespace rt {
namespace chooser {

std::vector<std::string> zenityArgs(const std::string& title, const FileFilter& filter) {
  std::string patterns;
  for (const auto& p : filter.patterns) patterns += (patterns.empty() ? "" : " ") + p;
  // Each entry is one argument and no shell reads it, so spaces in the title need no quoting.
  // Patterns *.png and *.jpg under "Images" give "Images | *.png *.jpg".
  return {"zenity", "--file-selection", "--title=" + title, "--file-filter=" + filter.description + " | " + patterns};
}

std::vector<std::string> kdialogArgs(const std::string& title, const FileFilter& filter) {
  std::string patterns;
  for (const auto& p : filter.patterns) patterns += (patterns.empty() ? "" : " ") + p;
  // The "." starts the dialog in the current directory. Here the filter reads "Images (*.png
  // *.jpg)".
  return {"kdialog", "--title", title, "--getopenfilename", ".", filter.description + " (" + patterns + ")"};
}

std::optional<std::filesystem::path> pathOfFileUri(const std::string& uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.rfind(kScheme, 0) != 0) return std::nullopt;
  std::string_view rest = std::string_view(uri).substr(kScheme.size());
  if (rest.empty() || rest.front() != '/') return std::nullopt;  // a remote host: not ours
  std::string out;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(rest.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += rest[i];
    }
  }
  // A decoded %00 would cut the path short in any C call, so such a URI is refused.
  if (out.find('\0') != std::string::npos) return std::nullopt;
  return std::filesystem::path(out);
}

}  // namespace chooser

namespace {

// NoChooser means that no dialog did its work and another may be tried; the other two are final.
enum class Outcome { NoChooser, Cancelled, Chosen };

struct Answer {
  // An empty Answer therefore means "try the next one", which the early returns below rely on.
  Outcome outcome = Outcome::NoChooser;
  std::filesystem::path path;
};

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest = path;
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string dir(rest.substr(0, colon));
    // Empty PATH entries are skipped, not taken as the current directory.
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

// Runs the program with its output on a pipe; the first line it prints is the chosen file.
Answer runProgram(const std::vector<std::string>& argv) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  // The parent gives up its write end right after the spawn; while it held that end, the read loop
  // would never see end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return {};
  }
  std::string out;
  char buf[4096];
  // Reading comes before waitpid: a program that filled the pipe would block, and waiting for its
  // exit would then never end. The size check stops an endless output.
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0 && out.size() < (64u << 10);) out.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program ended by a signal counts as cancelled, so the user is not shown a second dialog.
  if (!WIFEXITED(status)) return {Outcome::Cancelled, {}};
  if (WEXITSTATUS(status) == 0) {
    const size_t end = out.find('\n');
    const std::string line = out.substr(0, end);
    if (!line.empty()) return {Outcome::Chosen, line};
    return {Outcome::Cancelled, {}};
  }
  // 1 is the programs' "cancelled"; anything else is a chooser that did not work.
  return {WEXITSTATUS(status) == 1 ? Outcome::Cancelled : Outcome::NoChooser, {}};
}

#ifdef RT_HAVE_SDBUS
struct PortalReply {
  bool done = false;
  // Anything but 0 means no file, so a reply that cannot be read does not pass for a choice.
  uint32_t response = 2;
  std::vector<std::string> uris;
};

int onResponse(sd_bus_message* m, void* userdata, sd_bus_error*) {
  auto* reply = static_cast<PortalReply*>(userdata);
  // Set before any parsing, so that the waiting loop ends even when the message is malformed.
  reply->done = true;
  if (sd_bus_message_read(m, "u", &reply->response) < 0) return 0;
  if (sd_bus_message_enter_container(m, 'a', "{sv}") < 0) return 0;
  while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
    const char* key = nullptr;
    if (sd_bus_message_read(m, "s", &key) < 0) return 0;
    if (key && std::string_view(key) == "uris" && sd_bus_message_enter_container(m, 'v', "as") > 0) {
      char** list = nullptr;
      // The list and its strings are allocated for the caller, so both are freed here once copied.
      if (sd_bus_message_read_strv(m, &list) >= 0 && list) {
        for (char** p = list; *p; ++p) {
          reply->uris.emplace_back(*p);
          std::free(*p);
        }
        std::free(list);
      }
      sd_bus_message_exit_container(m);
    } else if (sd_bus_message_skip(m, "v") < 0) {
      return 0;
    }
    // The entry must be left before the loop can enter the next one.
    sd_bus_message_exit_container(m);
  }
  return 0;
}

int appendOptions(sd_bus_message* m, const std::string& token, const FileFilter& filter) {
  // The first failure leaves r negative, which skips the remaining steps and reaches the caller.
  int r = sd_bus_message_open_container(m, 'a', "{sv}");
  if (r >= 0) r = sd_bus_message_append(m, "{sv}", "handle_token", "s", token.c_str());
  if (r >= 0) r = sd_bus_message_append(m, "{sv}", "modal", "b", 1);
  if (r >= 0) r = sd_bus_message_open_container(m, 'e', "sv");
  if (r >= 0) r = sd_bus_message_append(m, "s", "filters");
  if (r >= 0) r = sd_bus_message_open_container(m, 'v', "a(sa(us))");
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(sa(us))");
  if (r >= 0) r = sd_bus_message_open_container(m, 'r', "sa(us)");
  if (r >= 0) r = sd_bus_message_append(m, "s", filter.description.c_str());
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(us)");
  for (const auto& p : filter.patterns)
    if (r >= 0) r = sd_bus_message_append(m, "(us)", 0u, p.c_str());
  // Containers close from the inside out, and the count must match the five opened since the
  // "filters" entry began.
  for (int k = 0; k < 5 && r >= 0; ++k) r = sd_bus_message_close_container(m);  // a(us) r a v e
  if (r >= 0) r = sd_bus_message_close_container(m);                            // a{sv}
  return r;
}

Answer portalPick(const std::string& title, const FileFilter& filter) {
  static std::atomic<unsigned> serial{0};
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return {};
  // Stays NoChooser until the portal has accepted the call, so a break before that lets the
  // programs have their turn.
  Answer answer;
  const char* unique = nullptr;
  sd_bus_slot* slot = nullptr;
  sd_bus_message* call = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error{};  // SD_BUS_ERROR_NULL, without its C compound literal
  PortalReply portal;
  do {
    // The request path is built the way the portal builds it: unique name ":1.42" and token
    // "rt1234_1" give ".../request/1_42/rt1234_1". The process id and the serial keep tokens
    // apart.
    if (sd_bus_get_unique_name(bus, &unique) < 0 || !unique || unique[0] != ':') break;
    std::string sender = unique + 1;
    for (char& c : sender)
      if (c == '.') c = '_';
    const std::string token = "rt" + std::to_string(::getpid()) + "_" + std::to_string(++serial);
    const std::string handle = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
    // Listen before calling, so a quick answer is not missed.
    if (sd_bus_match_signal(bus, &slot, "org.freedesktop.portal.Desktop", handle.c_str(),
                            "org.freedesktop.portal.Request", "Response", onResponse, &portal) < 0)
      break;
    if (sd_bus_message_new_method_call(bus, &call, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                       "org.freedesktop.portal.FileChooser", "OpenFile") < 0)
      break;
    if (sd_bus_message_append(call, "ss", "", title.c_str()) < 0 || appendOptions(call, token, filter) < 0) break;
    // No portal on the bus (or no FileChooser in it): the caller falls back.
    if (sd_bus_call(bus, call, 10'000'000, &error, &reply) < 0) break;
    // This reply only names the request object; the choice follows later as a signal. The ten
    // seconds allowed for the call do not limit how long the user may take.
    const char* path = nullptr;
    if (sd_bus_message_read(reply, "o", &path) >= 0 && path && handle != path) {
      // An older portal names its own request object.
      sd_bus_slot_unref(slot);
      // Cleared so that the cleanup does not release the old slot again if the new match fails.
      slot = nullptr;
      if (sd_bus_match_signal(bus, &slot, "org.freedesktop.portal.Desktop", path, "org.freedesktop.portal.Request",
                              "Response", onResponse, &portal) < 0)
        break;
    }
    // The portal has taken the request, so from here a failure counts as cancelled and no second
    // dialog opens.
    answer.outcome = Outcome::Cancelled;
    while (!portal.done) {
      const int r = sd_bus_process(bus, nullptr);
      if (r < 0) break;
      // Pending messages are worked off before waiting; onResponse runs inside sd_bus_process and
      // sets done.
      if (r > 0) continue;
      if (sd_bus_wait(bus, UINT64_MAX) < 0) break;
    }
    // Only the first URI is used. One that is no local file leaves the outcome at Cancelled.
    if (portal.done && portal.response == 0 && !portal.uris.empty())
      if (auto p = chooser::pathOfFileUri(portal.uris.front())) answer = {Outcome::Chosen, *p};
  } while (false);
  // Each break ends up here; the unref calls accept null for what was not created.
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  sd_bus_message_unref(call);
  sd_bus_slot_unref(slot);
  sd_bus_flush_close_unref(bus);
  return answer;
}
#endif

Answer pickOnDesktop(const std::string& title, const FileFilter& filter) {
#ifdef RT_HAVE_SDBUS
  if (Answer a = portalPick(title, filter); a.outcome != Outcome::NoChooser) return a;
#endif
  for (auto args : {chooser::zenityArgs(title, filter), chooser::kdialogArgs(title, filter)}) {
    if (!onPath(args[0])) continue;
    if (Answer a = runProgram(args); a.outcome != Outcome::NoChooser) return a;
  }
  return {};
}

class DesktopChooser : public FileChooser {
 public:
  bool available() const override {
    if (onPath("zenity") || onPath("kdialog")) return true;
#ifdef RT_HAVE_SDBUS
    // Only a hint that a session bus may exist: the portal itself is not contacted, so open() can
    // still end without a file.
    return std::getenv("DBUS_SESSION_BUS_ADDRESS") || std::getenv("XDG_RUNTIME_DIR");
#else
    return false;
#endif
  }

  void open(const std::string& title, const FileFilter& filter, Done done) override {
    // One dialog at a time: a call made while one is up is dropped, and its callback is not
    // called.
    if (busy_) return;
    busy_ = true;
    // Owned by both the thread and the poller, so it lives until the later of the two lets go.
    auto shared = std::make_shared<Shared>();
    // The dialog blocks its thread until the user answers; the loop only polls for the answer.
    std::thread([shared, title, filter] {
      Answer a = pickOnDesktop(title, filter);
      std::lock_guard lock(shared->mu);
      // Answer and flag change under one lock, so the poller cannot see ready without the answer.
      shared->answer = std::move(a);
      shared->ready = true;
    }).detach();
    Loop& loop = Loop::current();
    // The poller needs its own id to remove itself, but the id exists only after the poller is
    // added; the shared holder bridges that.
    auto hook = std::make_shared<Loop::HookId>(0);
    *hook = loop.addPoller([this, shared, hook, done = std::move(done), &loop] {
      Answer a;
      {
        std::lock_guard lock(shared->mu);
        if (!shared->ready) return;
        a = shared->answer;
      }
      loop.removeHook(*hook);
      // Cleared before the callback, so that the callback can open another dialog. Cancelled and
      // NoChooser both arrive there as nullopt.
      busy_ = false;
      if (done) done(a.outcome == Outcome::Chosen ? std::optional(a.path) : std::nullopt);
    });
  }

 private:
  struct Shared {
    std::mutex mu;
    bool ready = false;
    Answer answer;
  };
  bool busy_ = false;
};

std::shared_ptr<FileChooser>& installed() {
  static std::shared_ptr<FileChooser> chooser;
  return chooser;
}

}  // namespace

FileChooser& FileChooser::global() {
  static DesktopChooser desktop;
  // Installing a null chooser brings the desktop one back. A reference to an installed chooser
  // lasts only while something still owns it, which a later setGlobal can end.
  return installed() ? *installed() : desktop;
}

void FileChooser::setGlobal(std::shared_ptr<FileChooser> chooser) { installed() = std::move(chooser); }

}  // namespace rt
