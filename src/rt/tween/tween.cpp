/*
 * Runs tweens as frame listeners on the current loop. to() creates a tween and hooks it, step()
 * writes the eased values at each frame, and kill() takes the hook away, which also ends the
 * ownership the hook had. A static list of weak pointers lets tweens be found by target without
 * keeping them alive. Start values must be read by begin() before step() can interpolate.
 */
#include "rt/tween/tween.hpp"

#include <algorithm>
#include <cmath>

namespace rt::tween {

namespace ease {
double linear(double t) { return t; }
double quadOut(double t) { return 1 - (1 - t) * (1 - t); }
double quintOut(double t) { return 1 - std::pow(1 - t, 5); }
// Starts at 0 and ends at 1 but passes 1 on the way: t = 0.5 gives u = -0.5 and about 1.088.
double backOut(double t) {
  constexpr double s = 1.70158;
  const double u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}
// Dips below 0 before rising: t = 0.5 gives about -0.088.
double backIn(double t) {
  constexpr double s = 1.70158;
  return t * t * ((s + 1) * t - s);
}
}  // namespace ease

namespace {
// A running tween is owned by its frame hook (and so dies with the loop); this list only finds them.
std::vector<std::weak_ptr<Tween>>& runningTweens() {
  static std::vector<std::weak_ptr<Tween>> list;
  // Pruned at each access, so runningCount() leaves out tweens that died with their loop.
  std::erase_if(list, [](const std::weak_ptr<Tween>& w) { return w.expired(); });
  return list;
}
}  // namespace

Tween::Tween(std::weak_ptr<DisplayObject> target, double durationMs, Values values, Options options)
    : target_(std::move(target)), duration_(std::max(0.0, durationMs)), end_(std::move(values)),
      options_(std::move(options)) {
  // The raw address serves only for comparison in killTweensOf(), which thus needs no lock on the
  // target.
  if (auto t = target_.lock()) targetKey_ = t.get();
  if (!options_.ease) options_.ease = ease::quadOut;
}

Tween::~Tween() = default;

std::shared_ptr<Tween> Tween::to(const std::shared_ptr<DisplayObject>& target, double durationMs, Values values,
                                 Options options) {
  auto t = std::make_shared<Tween>(target, durationMs, std::move(values), std::move(options));
  // Without a target or a loop the tween is returned unhooked: running() is false and no callback
  // will run.
  if (!target || !Loop::hasCurrent()) return t;
  t->loop_ = &Loop::current();
  t->startAt_ = t->loop_->nowMs() + static_cast<int64_t>(std::llround(std::max(0.0, t->options_.delayMs)));
  // The lambda holds a shared pointer, so the tween lives on even if the caller drops the returned
  // one.
  t->hook_ = t->loop_->addFrameListener([t] { t->step(); });
  runningTweens().push_back(t);
  // A tween without delay shows its first values at once, as the frame it was made in is drawn.
  if (t->options_.delayMs <= 0) t->begin();
  return t;
}

void Tween::killTweensOf(const DisplayObject* target) {
  auto list = runningTweens();  // kill() edits the list
  for (auto& w : list)
    if (auto t = w.lock(); t && t->targetKey_ == target) t->kill();
}

std::size_t Tween::runningCount() { return runningTweens().size(); }

void Tween::kill() {
  if (!hook_) return;
  auto keep = shared_from_this();  // the hook may hold the last owner
  loop_->removeHook(hook_);
  hook_ = 0;
  auto& list = runningTweens();
  std::erase_if(list, [this](const std::weak_ptr<Tween>& w) { return w.lock().get() == this; });
}

void Tween::begin() {
  started_ = true;
  auto target = target_.lock();
  if (!target) return;
  start_.clear();
  // start_ runs parallel to end_; step() pairs them by index.
  for (const auto& [prop, value] : end_) start_.push_back(read(*target, prop));
}

void Tween::step() {
  // kill() may drop the hook's reference while this method is still running.
  auto keep = shared_from_this();
  auto target = target_.lock();
  if (!target) return kill();
  const int64_t now = loop_->nowMs();
  if (now < startAt_) return;
  if (!started_) begin();
  // With a duration of 2000, 500 ms after the start t is 0.25, which quadOut turns into 0.4375. A
  // zero duration goes straight to the end and avoids the division.
  const double t = duration_ <= 0 ? 1.0 : std::min(1.0, static_cast<double>(now - startAt_) / duration_);
  const bool done = t >= 1.0;
  const double k = done ? 1.0 : options_.ease(t);
  for (std::size_t i = 0; i < end_.size(); ++i)
    write(*target, end_[i].first, done ? end_[i].second : start_[i] + (end_[i].second - start_[i]) * k);
  if (options_.onUpdate) options_.onUpdate();
  if (!done) return;
  // Taken out before kill(), so the callback runs with this tween already unhooked and off the
  // list, and can start or kill tweens on the same target.
  auto onComplete = std::move(options_.onComplete);
  kill();
  if (onComplete) onComplete();
}

double Tween::read(const DisplayObject& o, Prop p) {
  switch (p) {
    case Prop::X: return o.x();
    case Prop::Y: return o.y();
    case Prop::ScaleX: return o.scaleX();
    case Prop::ScaleY: return o.scaleY();
    case Prop::Alpha: return o.alpha();
    case Prop::Rotation: return o.rotation();
  }
  return 0;
}

void Tween::write(DisplayObject& o, Prop p, double v) {
  switch (p) {
    case Prop::X: o.setX(v); break;
    case Prop::Y: o.setY(v); break;
    case Prop::ScaleX: o.setScaleX(v); break;
    case Prop::ScaleY: o.setScaleY(v); break;
    case Prop::Alpha: o.setAlpha(v); break;
    case Prop::Rotation: o.setRotation(v); break;
  }
}

}  // namespace rt::tween
