/*
 * Blinks by raising a white rectangle's opacity on each timer tick, then hides it and drops the
 * timer.
 */
#include "avatar/view/FlashEffect.hpp"

#include "avatar/utils/BasicGeom.hpp"

FlashEffect::FlashEffect(double w, double h) : rect_(BasicGeom::drawRect(0xFFFFFF, 1, 0, 0, w, h)) {
  rect_->setAlpha(0);
  addChild(rect_);
  setVisible(false);
  // The blink lies over the work area, so it must not take the pointer from what is beneath.
  setMouseEnabled(false);
  setMouseChildren(false);
}

FlashEffect::~FlashEffect() = default;

double FlashEffect::flashAlpha() const { return rect_->alpha(); }

void FlashEffect::play() {
  setVisible(true);
  ticks_ = 0;
  timer_ = std::make_unique<rt::Timer>(100, 3);
  timer_->addEventListener(rt::events::kTimer, rt::Listener::of(this, &FlashEffect::onTickEvent));
  timer_->start();
}

void FlashEffect::onTickEvent(rt::Event&) {
  rect_->setAlpha(rect_->alpha() + 0.34);
  if (++ticks_ < 3) return;
  setVisible(false);
  rect_->setAlpha(0);
  timer_.reset();
}
