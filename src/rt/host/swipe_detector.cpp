/*
 * Judges a drag by its two end points and times alone; the path between them does not count.
 */
#include "rt/host/swipe_detector.hpp"

#include <cmath>

namespace rt {

void SwipeDetector::press(double x, double y, int64_t timeMs) {
  pressed_ = true;
  x0_ = x;
  y0_ = y;
  t0_ = timeMs;
}

std::optional<Swipe> SwipeDetector::release(double x, double y, int64_t timeMs) {
  if (!pressed_) return std::nullopt;
  pressed_ = false;
  const double dx = x - x0_, dy = y - y0_;
  const int64_t dt = timeMs - t0_;
  if (dt < 0 || dt > limits_.maxDurationMs) return std::nullopt;
  if (!(std::abs(dx) > limits_.minDistance)) return std::nullopt;
  // With the default slope, a drag of 100 sideways may stray up to 50 vertically.
  if (std::abs(dy) > std::abs(dx) * limits_.maxSlope) return std::nullopt;
  return Swipe{dx < 0 ? -1 : 1, 0};
}

}  // namespace rt
