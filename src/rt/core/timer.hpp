#pragma once
// An evented timer: "timer" on each tick, "timerComplete" after repeatCount ticks (0 = forever).
// A handler may stop, reset or destroy its own timer; a destroyed one sends nothing more.
#include <cstdint>
#include <memory>

#include "rt/core/event.hpp"
#include "rt/core/loop.hpp"

namespace rt {

class Timer : public EventDispatcher {
 public:
  explicit Timer(double delayMs, int repeatCount = 0);
  ~Timer() override;

  void start();   // does nothing when running
  void stop();    // keeps the count
  void reset();   // stops and zeroes the count
  bool running() const { return id_ != 0; }
  int currentCount() const { return count_; }
  int repeatCount() const { return repeat_; }
  void setRepeatCount(int n) { repeat_ = n; }
  double delay() const { return delay_; }
  void setDelay(double ms);  // a running timer restarts its current interval with the new delay

 private:
  void arm();
  void fire();
  double delay_;
  int repeat_;
  int count_ = 0;
  Loop::TimerId id_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt
