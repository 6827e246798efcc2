/*
 * Maps a thumb's place on a track to an integer value and back. A press on the thumb starts a drag
 * bound to the track; the stage's mouse-up ends it, reads the value from the thumb and dispatches
 * CHANGE. A press on the track sets the value at once. Both paths go through setValue, which puts
 * the thumb on the snapped place; setting a value or range from code dispatches nothing.
 */
#include "avatar/view/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"

Slider::Slider(std::shared_ptr<rt::MovieClip> art) : art_(std::move(art)) {
  if (!art_) return;
  thumb_ = art_->getChild<rt::Sprite>("thumb");
  track_ = art_->getChildByName("track");
  if (thumb_) thumb_->addEventListener(rt::events::kMouseDown, rt::Listener::of(this, &Slider::onThumbDown));
  if (auto track = std::dynamic_pointer_cast<rt::EventDispatcher>(track_))
    track->addEventListener(rt::events::kMouseDown, rt::Listener::of(this, &Slider::onTrackDown));
  setValue(0);
}

Slider::~Slider() {
  if (thumb_) thumb_->removeEventListener(rt::events::kMouseDown, rt::Listener::of(this, &Slider::onThumbDown));
  if (auto track = std::dynamic_pointer_cast<rt::EventDispatcher>(track_))
    track->removeEventListener(rt::events::kMouseDown, rt::Listener::of(this, &Slider::onTrackDown));
  if (thumb_)
    if (auto* stage = thumb_->stage()) {
      if (dragging_) thumb_->stopDrag();
      for (bool capture : {true, false})
        stage->removeEventListener(rt::events::kMouseUp, rt::Listener::of(this, &Slider::onRelease), capture);
    }
}

void Slider::setRange(int minimum, int maximum, int snapInterval) {
  min_ = minimum;
  max_ = std::max(minimum, maximum);
  // An interval of 0 would make valueAt divide by zero.
  snap_ = std::max(1, snapInterval);
  setValue(value_);
}

double Slider::thumbXFor(int v) const {
  if (!track_) return 0;
  const double span = max_ > min_ ? double(v - min_) / (max_ - min_) : 0;
  return track_->x() + span * track_->width();
}

int Slider::valueAt(double thumbX) const {
  if (!track_ || track_->width() <= 0 || max_ == min_) return min_;
  const double at = (thumbX - track_->x()) / track_->width() * (max_ - min_);
  // Rounds to the nearest interval counted from the minimum. On a track 100 wide at x 0, with
  // range 0 to 10 and interval 2, a thumb at 47 gives 4.7, then 2 intervals, so 4.
  const int snapped = static_cast<int>(std::lround(at / snap_)) * snap_ + min_;
  // With range 0 to 5 and interval 2 the far end rounds to 6, which the clamp brings back to 5.
  return std::clamp(snapped, min_, max_);
}

void Slider::setValue(int v) {
  value_ = std::clamp(v, min_, max_);
  // During a drag the pointer places the thumb, so only the value changes.
  if (thumb_ && !dragging_) thumb_->setX(thumbXFor(value_));
}

void Slider::setEnabled(bool on) {
  enabled_ = on;
  if (!art_) return;
  art_->setMouseChildren(on);
  art_->setAlpha(on ? 1 : 0.5);
}

void Slider::changed() {
  rt::Event e(CHANGE);
  dispatchEvent(e);
}

void Slider::onThumbDown(rt::Event&) {
  if (!enabled_ || !track_ || !thumb_) return;
  dragging_ = true;
  thumb_->startDrag(false, rt::Rect{track_->x(), thumb_->y(), track_->width(), 0});
  // Watching the stage lets a release away from the thumb end the drag too.
  if (auto* stage = thumb_->stage())
    for (bool capture : {true, false})
      stage->addEventListener(rt::events::kMouseUp, rt::Listener::of(this, &Slider::onRelease), capture);
}

void Slider::onRelease(rt::Event&) {
  if (!dragging_) return;
  // Cleared first, because setValue below leaves the thumb alone while a drag is running.
  dragging_ = false;
  thumb_->stopDrag();
  if (auto* stage = thumb_->stage())
    for (bool capture : {true, false})
      stage->removeEventListener(rt::events::kMouseUp, rt::Listener::of(this, &Slider::onRelease), capture);
  setValue(valueAt(thumb_->x()));
  changed();
}

void Slider::onTrackDown(rt::Event& e) {
  if (!enabled_ || dragging_ || !track_) return;
  const auto* mouse = dynamic_cast<const rt::MouseEvent*>(&e);
  if (!mouse || !art_) return;
  const rt::Point local = art_->globalToLocal({mouse->stageX, mouse->stageY});
  setValue(valueAt(local.x));
  changed();
}
