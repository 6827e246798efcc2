/*
 * Runs one shared timer for many hover areas. Entering an area looks up its registration, makes it
 * the current one and starts the timer with its delay; leaving stops the timer, and completion
 * calls the area's function. The four lists run in parallel, so an index found in keys_ is used in
 * the others. Clear() drops the timer, after which hovering has no effect.
 */
#include "com/component/ToolDelayTip.hpp"

#include "rt/display/display_events.hpp"

ToolDelayTip::ToolDelayTip() : timer_(std::make_shared<rt::Timer>(600, 1)) {
  timer_->addEventListener(rt::events::kTimerComplete, rt::Listener::of(this, &ToolDelayTip::ExecFun));
}

ToolDelayTip::~ToolDelayTip() { Clear(); }

void ToolDelayTip::registerArea(const rt::DisplayObjectPtr& area, Fun fun, double DelayTime) {
  if (!area) return;
  area->addEventListener(rt::events::kMouseOver, rt::Listener::of(this, &ToolDelayTip::onOver));
  area->addEventListener(rt::events::kMouseOut, rt::Listener::of(this, &ToolDelayTip::onOut));
  // The area is held weakly; the raw pointer beside it serves only for comparing.
  areas_.push_back(area);
  keys_.push_back(area.get());
  funs_.push_back(std::move(fun));
  delays_.push_back(DelayTime);
}

void ToolDelayTip::unregister(const rt::DisplayObjectPtr& area) {
  if (!area) return;
  area->removeEventListener(rt::events::kMouseOver, rt::Listener::of(this, &ToolDelayTip::onOver));
  area->removeEventListener(rt::events::kMouseOut, rt::Listener::of(this, &ToolDelayTip::onOut));
}

void ToolDelayTip::Clear() {
  for (auto& w : areas_)
    if (auto area = w.lock()) unregister(area);
  areas_.clear();
  keys_.clear();
  funs_.clear();
  delays_.clear();
  current_.reset();
  if (timer_) {
    timer_->stop();
    timer_->removeAllEventListeners();
    timer_.reset();
  }
}

int ToolDelayTip::firstIndexOf(const rt::DisplayObject* area) const {
  // An area registered twice is served by its first entry, with that entry's function and delay.
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == area) return static_cast<int>(i);
  return -1;
}

void ToolDelayTip::onOver(rt::Event& event) {
  if (!timer_) return;
  auto* area = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
  const int i = firstIndexOf(area);
  if (i < 0) return;
  // Discards a countdown begun by the previous area, so the full delay runs again.
  timer_->reset();
  current_ = areas_[static_cast<std::size_t>(i)];
  // Delays are given in seconds and the timer counts milliseconds: 0.6 becomes 600.
  timer_->setDelay(delays_[static_cast<std::size_t>(i)] * 1000);
  timer_->setRepeatCount(1);
  timer_->start();
}

void ToolDelayTip::onOut(rt::Event&) {
  if (timer_) timer_->reset();
  current_.reset();
}

void ToolDelayTip::ExecFun(rt::Event&) {
  auto area = current_.lock();
  // The area may have been destroyed while the timer ran.
  if (!area) return;
  const int i = firstIndexOf(area.get());
  if (i >= 0 && funs_[static_cast<std::size_t>(i)]) funs_[static_cast<std::size_t>(i)](area);
}
