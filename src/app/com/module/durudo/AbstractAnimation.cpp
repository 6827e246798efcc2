/*
 * Plays an art's animation clip, lets a click pause and resume it, and ends the stage on the last
 * frame or on a skip. AbstractIndeControl wires the parts and starts the clip; both endings meet
 * in finish, where finished_ lets the first one through. The pause state has no field of its own:
 * it is the frame that stop_ stands on.
 */
#include "com/module/durudo/AbstractAnimation.hpp"

#include "rt/display/display_events.hpp"

AbstractAnimation::AbstractAnimation() = default;
AbstractAnimation::~AbstractAnimation() = default;

bool AbstractAnimation::isPaused() const { return stop_ && stop_->currentFrame() == 2; }

void AbstractAnimation::AbstractIndeControl() {
  animation_ = _ui->getChild<rt::MovieClip>("animation_mc");
  stop_ = _ui->getChild<rt::MovieClip>("stop_mc");
  auto next = _ui->getChild<rt::InteractiveObject>("next_btn");
  finished_ = false;
  if (stop_) {
    stop_->gotoAndStop(1);
    addEvent(stop_, rt::events::kClick, rt::Listener::of(this, &AbstractAnimation::onStopClick));
  }
  if (next) addEvent(next, rt::events::kClick, rt::Listener::of(this, &AbstractAnimation::onNextClick));
  if (animation_) {
    // Script positions count from 0 and frames from 1, so a clip of 40 frames gets its script at
    // 39.
    addScript(animation_, animation_->totalFrames() - 1, guarded([this] { finish(); }));
    animation_->gotoAndPlay(1);
  }
}

void AbstractAnimation::onStopClick(rt::Event&) {
  if (!animation_ || !stop_) return;
  if (stop_->currentFrame() == 1) {
    animation_->stop();
    stop_->gotoAndStop(2);
  } else {
    animation_->play();
    stop_->gotoAndStop(1);
  }
}

void AbstractAnimation::onNextClick(rt::Event&) { finish(); }

void AbstractAnimation::finish() {
  // The last frame and a skip in the same tick complete once.
  if (finished_) return;
  finished_ = true;
  if (animation_) animation_->stop();
  moduleComplete(true);
}

void AbstractAnimation::modExit(rt::Event& e) {
  if (animation_) animation_->stop();
  AbstractIndeGUI::modExit(e);
}
