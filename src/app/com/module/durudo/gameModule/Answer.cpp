/*
 * Drops a number down one of four columns and judges it against the first child it touches. goPlay
 * attaches the frame listener, step moves and tests on each frame until comparison ends the turn,
 * and newPlay sets up the next one. Both falling and steering need _lock to be true, so a pause
 * clears it and leaves the frame listener attached.
 */
#include "com/module/durudo/gameModule/Answer.hpp"

#include "com/event/UIEvent.hpp"
#include "com/module/durudo/util/HitTestAdapter.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"

// Only a reference to kids is kept, so the caller's array must outlive this object.
Answer::Answer(std::shared_ptr<rt::TextField> text, const Kids& kids)
    : _text(std::move(text)), kids_(kids), fade_(std::make_shared<rt::Timer>(100)) {
  _text->setVisible(false);
  fade_->addEventListener(rt::events::kTimer, rt::Listener::of(this, &Answer::onFade));
  _lock = true;
  reset();
}

Answer::~Answer() { clear(); }

void Answer::placeOver(int k) {
  column_ = k;
  _text->setX(kids_[k].centerX - _text->width() / 2);
}

void Answer::reset() {
  // Rounding random * 3 gives column 0 to 3, the outer two half as likely as the inner ones: 0.4
  // gives 1.2 and column 1, 0.9 gives 2.7 and column 3.
  placeOver(static_cast<int>(Util::roundHalfUp(rt::Loop::current().random() * 3)));
  _text->setY(0);
  _text->setAlpha(1);
}

void Answer::updating(bool on) {
  if (on == updating_ || cleared_) return;
  if (on) _text->addEventListener(rt::events::kEnterFrame, rt::Listener::of(this, &Answer::onFrame));
  else _text->removeEventListener(rt::events::kEnterFrame, rt::Listener::of(this, &Answer::onFrame));
  updating_ = on;
}

void Answer::goPlay() {
  _text->setVisible(true);
  updating(true);
}

void Answer::setText(const std::string& value) { _text->setText(value); }

void Answer::startMovement() {
  frozen_ = false;
  _text->setVisible(true);
  // A landed number stays where it landed, and cannot be steered, until the next turn.
  if (!landed_) _lock = true;
}

void Answer::stopMovement() {
  frozen_ = true;
  _text->setVisible(false);
  _lock = false;
}

void Answer::newPlay() {
  fade_->reset();
  landed_ = false;
  // A turn set up while the game is paused waits, hidden, for startMovement.
  _lock = !frozen_;
  reset();
  updating(true);
}

void Answer::onDown(const std::string& direction) {
  if (!_lock) return;
  if (direction == "left" && column_ > 0) {
    const auto& to = kids_[column_ - 1];
    column_ -= 1;
    if (to.mc) _text->setX(to.mc->x() + to.mc->width() / 2 - _text->width() / 2);
  } else if (direction == "right" && column_ < 3) {
    const auto& to = kids_[column_ + 1];
    column_ += 1;
    if (to.mc) _text->setX(to.mc->x() + to.mc->width() / 2 - _text->width() / 2);
  } else if (direction == "down") {
    _text->setY(_text->y() + kDownStep);
  }
}

void Answer::onFrame(rt::Event&) { step(); }

void Answer::step() {
  if (!_lock) return;
  _text->setY(_text->y() + _vy);
  for (const auto& kid : kids_)
    if (kid.mc && HitTestAdapter::hitTest(*_text, *kid.mc)) {
      comparison(kid);
      return;
    }
}

void Answer::comparison(const Kid& kid) {
  updating(false);
  _lock = false;
  landed_ = true;
  rt::Event e(UIEvent::UPDATESTATE);
  // The comparison is between strings, so "7" matches an answer of 7 but "07" does not.
  e.data = Landing{_text->text() == std::to_string(kid.answer), kid.mc};
  fade_->reset();
  fade_->start();
  // Dispatched last, so a listener that calls newPlay at once does not have its new state
  // overwritten here.
  _text->dispatchEvent(e);
}

void Answer::onFade(rt::Event&) {
  _text->setAlpha(_text->alpha() - 0.1);
  // Steps of 0.1 need not land exactly on 0 in binary floating point, hence <= and not ==.
  if (_text->alpha() <= 0) fade_->stop();
}

void Answer::clear() {
  if (cleared_) return;
  // This must come before cleared_ is set, because updating does nothing once it is.
  updating(false);
  fade_->stop();
  fade_->removeEventListener(rt::events::kTimer, rt::Listener::of(this, &Answer::onFade));
  _lock = false;
  cleared_ = true;
}
