#pragma once
// Recognises a horizontal swipe in a pointer drag: a press, then a release far enough to the side,
// soon enough and mostly sideways. The drag's ordinary pointer events are delivered as usual; the
// swipe comes on top of them, at the release.
#include <cstdint>
#include <optional>

namespace rt {

struct SwipeThresholds {
  double minDistance = 80;   // stage units, horizontally
  int64_t maxDurationMs = 500;
  double maxSlope = 0.5;     // |dy| / |dx| at most: mostly horizontal
};

struct Swipe {
  int offsetX = 0;  // -1 to the left, +1 to the right
  int offsetY = 0;  // always 0: only horizontal swipes are recognised
};

class SwipeDetector {
 public:
  explicit SwipeDetector(SwipeThresholds t = {}) : limits_(t) {}
  void press(double x, double y, int64_t timeMs);
  std::optional<Swipe> release(double x, double y, int64_t timeMs);
  // The pointer left the window or the drag was taken away: no swipe from this press.
  void cancel() { pressed_ = false; }

 private:
  SwipeThresholds limits_;
  bool pressed_ = false;
  double x0_ = 0, y0_ = 0;
  int64_t t0_ = 0;
};

}  // namespace rt
