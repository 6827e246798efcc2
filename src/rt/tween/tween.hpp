#pragma once
// Tweens of numeric properties of a display object, driven by the loop's clock on frame boundaries.
//
//   rt::tween::Tween::to(clip, 2000, {{Prop::ScaleX, 2.5}, {Prop::Alpha, 1}}, {.ease = ease::backOut});
//
// A tween reads its start values when its delay has passed (so a tween queued behind another starts
// from where the first one left the object), moves every property by the eased progress at each
// frame, and sets the exact end values on its last frame before onComplete runs. A running tween
// keeps itself alive; it only holds its target weakly and stops when the target is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "rt/core/loop.hpp"
#include "rt/display/display_object.hpp"

namespace rt::tween {

// Maps progress in time (0..1) to progress in value; 0 -> 0 and 1 -> 1.
using Easing = double (*)(double);

namespace ease {
double linear(double t);
double quadOut(double t);   // the default: a gentle slow-down
double quintOut(double t);  // a strong (fifth-power) slow-down
double backOut(double t);   // overshoots slightly, then settles
double backIn(double t);
}  // namespace ease

enum class Prop { X, Y, ScaleX, ScaleY, Alpha, Rotation };

struct Options {
  double delayMs = 0;
  Easing ease = ease::quadOut;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
};

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Values = std::vector<std::pair<Prop, double>>;

  static std::shared_ptr<Tween> to(const std::shared_ptr<DisplayObject>& target, double durationMs, Values values,
                                   Options options = {});
  // Stops every running tween of the target where it stands (no onComplete).
  static void killTweensOf(const DisplayObject* target);
  static std::size_t runningCount();

  ~Tween();
  // Stops where it stands; onComplete does not run. Idempotent.
  void kill();
  bool running() const { return hook_ != 0; }

  Tween(std::weak_ptr<DisplayObject> target, double durationMs, Values values, Options options);

 private:
  void begin();
  void step();
  static double read(const DisplayObject& o, Prop p);
  static void write(DisplayObject& o, Prop p, double v);

  std::weak_ptr<DisplayObject> target_;
  const DisplayObject* targetKey_ = nullptr;
  double duration_;
  Values end_;
  std::vector<double> start_;
  Options options_;
  int64_t startAt_ = 0;
  bool started_ = false;
  Loop* loop_ = nullptr;
  Loop::HookId hook_ = 0;
};

}  // namespace rt::tween
