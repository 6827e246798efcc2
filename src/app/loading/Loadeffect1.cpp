#include "loading/Loadeffect1.hpp"

namespace {
constexpr double kCentreX = 17, kCentreY = 18;
constexpr uint32_t kBarColour = 0x5F1D00;
}  // namespace

Loadeffect1::Loadeffect1() = default;

Loadeffect1::~Loadeffect1() {
  if (timer_) timer_->stop();
}

void Loadeffect1::Start() {
  if (bars_.empty()) {
    for (int k = 0; k < kBars; ++k) {
      auto bar = rt::make<rt::Shape>();
      // On the ray at k × 30°, 7 to 17 out, 1 unit to one side of it and 2 to the other.
      bar->graphics().beginFill(kBarColour, 1);
      bar->graphics().drawRoundRect(7, -1, 10, 3, 4, 4);
      bar->graphics().endFill();
      bar->setX(kCentreX);
      bar->setY(kCentreY);
      bar->setRotation(k * 30.0);
      addChild(bar);
      bars_.push_back(bar);
    }
  }
  if (!timer_) {
    timer_ = std::make_shared<rt::Timer>(kTickMs, 0);
    timer_->addEventListener(rt::events::kTimer, rt::Listener::of(this, &Loadeffect1::onTick));
  }
  timer_->start();
}

void Loadeffect1::Stop() {
  if (timer_) timer_->stop();
}

void Loadeffect1::Clear() {
  if (timer_) {
    timer_->stop();
    timer_->removeAllEventListeners();
    timer_.reset();
  }
  for (auto& bar : bars_) removeChild(bar);
  bars_.clear();
}

void Loadeffect1::onTick(rt::Event&) {
  // 13 values over 12 bars: the light moves on by one bar (towards rising k) at every tick.
  for (auto& bar : bars_) {
    step_ += 1;
    bar->setAlpha(step_ / 12.0);  // 13/12 shows fully opaque
    if (step_ >= 13) step_ = 0;
  }
}
