#pragma once
// A white blink over the work area: three ticks of 100 ms from clear to white, then hidden.
#include <memory>

#include "rt/core/timer.hpp"
#include "rt/display/display_object.hpp"

class FlashEffect : public rt::Sprite {
 public:
  FlashEffect(double w, double h);
  ~FlashEffect() override;
  void play();
  double flashAlpha() const;

 private:
  void onTickEvent(rt::Event&);
  std::shared_ptr<rt::Shape> rect_;
  std::unique_ptr<rt::Timer> timer_;
  int ticks_ = 0;
};
