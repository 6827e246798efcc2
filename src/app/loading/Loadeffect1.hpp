#pragma once
// The loading spinner: twelve bars round a point whose opacities move on by one bar every 50 ms.
#include <memory>
#include <vector>

#include "rt/core/timer.hpp"
#include "rt/display/display_object.hpp"

class Loadeffect1 : public rt::Sprite {
 public:
  static constexpr int kBars = 12;
  static constexpr double kTickMs = 50;

  Loadeffect1();
  ~Loadeffect1() override;

  void Start();
  void Stop();  // the bars keep their opacity
  void Clear();  // for good: the timer stops and the bars go

  const std::vector<std::shared_ptr<rt::Shape>>& bars() const { return bars_; }
  bool turning() const { return timer_ && timer_->running(); }

 private:
  void onTick(rt::Event&);

  std::vector<std::shared_ptr<rt::Shape>> bars_;
  std::shared_ptr<rt::Timer> timer_;
  int step_ = 0;  // the running opacity is step_ / 12; the cycle has 13 values
};
