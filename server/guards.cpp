/*
 * Two string-keyed tables in memory, each behind its own mutex: one turns a failure count and the
 * last failure's time into a delay, the other keeps the times of recent grants. wait() only
 * answers and counts nothing, so callers report each outcome through failed() or clear(). Stale
 * keys are swept during later calls, once a table exceeds kPruneAbove.
 */
#include "guards.hpp"

#include <algorithm>

namespace svc {

namespace {
constexpr std::size_t kPruneAbove = 10000;  // keys kept before old ones are dropped
}

AttemptLimiter::AttemptLimiter(int freeTries, std::chrono::milliseconds firstDelay,
                               std::chrono::milliseconds maxDelay, std::chrono::milliseconds forgetAfter)
    : freeTries_(freeTries), firstDelay_(firstDelay), maxDelay_(maxDelay), forgetAfter_(forgetAfter) {}

// With 3 free tries, 1 s first and 5 s at most: 2 failures give 0, 3 give 1 s, 5 give 4 s, 6 give
// 5 s.
std::chrono::milliseconds AttemptLimiter::delayAfter(int failures) const {
  if (failures < freeTries_) return std::chrono::milliseconds(0);
  std::chrono::milliseconds d = firstDelay_;
  // Stopping at maxDelay_ also keeps a large count from overflowing the doubling.
  for (int k = freeTries_; k < failures && d < maxDelay_; ++k) d *= 2;
  return std::min(d, maxDelay_);
}

std::chrono::milliseconds AttemptLimiter::wait(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mu_);
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::chrono::milliseconds(0);
  if (now - it->second.last >= forgetAfter_) {
    entries_.erase(it);
    return std::chrono::milliseconds(0);
  }
  const auto until = it->second.last + delayAfter(it->second.failures);
  // Rounded up, so waiting exactly this long is enough.
  return until > now ? std::chrono::ceil<std::chrono::milliseconds>(until - now) : std::chrono::milliseconds(0);
}

void AttemptLimiter::failed(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mu_);
  if (entries_.size() > kPruneAbove) forgetOld(now);
  Entry& e = entries_[key];
  // A stale entry can still be here when no wait() or sweep has removed it.
  if (e.failures > 0 && now - e.last >= forgetAfter_) e.failures = 0;
  ++e.failures;
  e.last = now;
}

void AttemptLimiter::clear(const std::string& key) {
  std::lock_guard lock(mu_);
  entries_.erase(key);
}

// The caller must hold mu_, which is not recursive.
void AttemptLimiter::forgetOld(Clock::time_point now) {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = now - it->second.last >= forgetAfter_ ? entries_.erase(it) : std::next(it);
}

WindowQuota::WindowQuota(std::size_t perWindow, std::chrono::milliseconds window)
    : perWindow_(perWindow), window_(window) {}

bool WindowQuota::take(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mu_);
  if (grants_.size() > kPruneAbove) {
    for (auto it = grants_.begin(); it != grants_.end();)
      it = it->second.empty() || now - it->second.back() >= window_ ? grants_.erase(it) : std::next(it);
  }
  auto& times = grants_[key];
  while (!times.empty() && now - times.front() >= window_) times.pop_front();
  // A refused take is not recorded, so retrying does not prolong the refusal.
  if (times.size() >= perWindow_) return false;
  times.push_back(now);
  return true;
}

}  // namespace svc
