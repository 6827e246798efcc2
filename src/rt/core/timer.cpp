/*
 * Builds a repeating timer from single loop timers: each firing books the next before its event
 * goes out, and id_ is non-zero exactly while one is booked.
 */
#include "rt/core/timer.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs), repeat_(repeatCount) {}
Timer::~Timer() {
  *alive_ = false;
  stop();
}

void Timer::arm() {
  auto& loop = Loop::current();
  // A delay of 0.3 rounds to 0 and is raised to 1 ms, so each firing lies ahead of the clock.
  const int64_t step = std::max<int64_t>(1, static_cast<int64_t>(std::llround(delay_)));
  id_ = loop.schedule(loop.nowMs() + step, [this] { fire(); });
}

void Timer::start() {
  if (running()) return;
  arm();
}

void Timer::stop() {
  if (!running()) return;
  if (Loop::hasCurrent()) Loop::current().cancel(id_);
  id_ = 0;
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::setDelay(double ms) {
  delay_ = ms;
  if (running()) {
    stop();
    arm();
  }
}

void Timer::fire() {
  id_ = 0;
  ++count_;
  const bool last = repeat_ > 0 && count_ >= repeat_;
  if (!last) arm();  // re-armed first, so a handler that stops the timer really stops it
  // This copy of the flag outlives the timer, whose members cannot be read once a handler has
  // destroyed it.
  const auto alive = alive_;
  Event tick(events::kTimer);
  dispatchEvent(tick);
  if (!*alive) return;  // a handler let the timer go
  if (last) {
    Event done(events::kTimerComplete);
    dispatchEvent(done);
  }
}

}  // namespace rt
