#pragma once
// What keeps guessing and floods in check: failed login tries per account and per address, and
// new guest accounts per address. Times come from the caller (the service's clock). Thread-safe.
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace svc {

using Clock = std::chrono::system_clock;

// A few failed tries of a key are free; after them each further try must wait twice as long as
// the one before (from `firstDelay` up to `maxDelay`), counted from the last failure. A key with
// no failure for `forgetAfter` starts again.
class AttemptLimiter {
 public:
  AttemptLimiter(int freeTries, std::chrono::milliseconds firstDelay, std::chrono::milliseconds maxDelay,
                 std::chrono::milliseconds forgetAfter);
  // How long the key must still wait; zero when a try may go ahead.
  std::chrono::milliseconds wait(const std::string& key, Clock::time_point now);
  void failed(const std::string& key, Clock::time_point now);
  void clear(const std::string& key);

 private:
  struct Entry {
    int failures = 0;
    Clock::time_point last;
  };
  std::chrono::milliseconds delayAfter(int failures) const;
  void forgetOld(Clock::time_point now);

  const int freeTries_;
  const std::chrono::milliseconds firstDelay_, maxDelay_, forgetAfter_;
  std::mutex mu_;
  std::unordered_map<std::string, Entry> entries_;
};

// At most `perWindow` grants per key within any `window`.
class WindowQuota {
 public:
  WindowQuota(std::size_t perWindow, std::chrono::milliseconds window);
  // Takes one grant when one is left.
  bool take(const std::string& key, Clock::time_point now);

 private:
  const std::size_t perWindow_;
  const std::chrono::milliseconds window_;
  std::mutex mu_;
  std::unordered_map<std::string, std::deque<Clock::time_point>> grants_;
};

}  // namespace svc
