#pragma once
// Test helpers around the loopback network: scratch folder names, pumping a loop against a
// real-time deadline, and an HTTP server in a background thread.
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "rt/core/loop.hpp"

namespace testsupport {

// A fresh, empty folder name below the temp folder: <prefix>-<pid>-<n>. Nothing is created.
inline std::filesystem::path freshDir(const std::string& prefix) {
  static std::atomic<int> counter{0};
  const auto dir = std::filesystem::temp_directory_path() /
                   (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  return dir;
}

// Ticks the loop until cond() holds, sleeping a little between ticks; false on timeout. The
// deadline is on the real clock, as network replies are.
inline bool pumpUntil(rt::Loop& loop, const std::function<bool()>& cond, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    loop.tick();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// An httplib server on a free loopback port, listening in its own thread from start() until it is
// destroyed. Declare it after everything its handlers use, so it stops first.
class LoopbackServer {
 public:
  LoopbackServer() = default;
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer() {
    if (!thread_.joinable()) return;
    srv_.stop();
    thread_.join();
  }

  httplib::Server& server() { return srv_; }
  // Binds and listens; returns once the server runs. Routes and options are set before.
  void start() {
    port_ = srv_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { srv_.listen_after_bind(); });
    while (!srv_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  int port() const { return port_; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server srv_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace testsupport
