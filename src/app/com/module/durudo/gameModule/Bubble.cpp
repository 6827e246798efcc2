/*
 * Lets a bubble with a times or divide question fall, burst and start over. The clip's timeline
 * drives the looks through frame scripts, while step drives the fall from the container's own
 * frame event. The two meet at BURST_OVER: explosion halts the fall and plays the burst, whose
 * last frame dispatches the event that resets the bubble and lets it fall again. _lock is true
 * while the bubble may fall.
 */
#include "com/module/durudo/gameModule/Bubble.hpp"

#include <cmath>

#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/utility/Arithmetic.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

namespace {
// The stage size falls back to 1280 by 800 while GlobalData holds no positive size.
double stageW() { return GlobalData::stageWidth > 0 ? GlobalData::stageWidth : 1280; }
double stageH() { return GlobalData::stageHeight > 0 ? GlobalData::stageHeight : 800; }
std::string whole(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }
constexpr int kPlateGone = 25;
}  // namespace

Bubble::Bubble(std::shared_ptr<rt::MovieClip> bub) : _bub(std::move(bub)) {
  setMouseEnabled(false);
  setMouseChildren(false);
  // The clip owns its frame scripts, so a script holding a shared_ptr to the clip would form a
  // cycle and keep it alive.
  std::weak_ptr<rt::MovieClip> w = _bub;
  auto platePlain = [w](bool on) {
    return [w, on] {
      if (auto c = w.lock())
        if (auto p = c->getChild<rt::MovieClip>("pp_mc")) p->setVisible(on);
    };
  };
  _bub->addFrameScript(0, platePlain(true));
  // Script indexes count from 0, so this one belongs to frame 24 and sends the float loop back to
  // frame 1.
  _bub->addFrameScript(kFloatLast - 1, [w] {
    if (auto c = w.lock()) c->gotoAndPlay(1);
  });
  _bub->addFrameScript(kPlateGone - 1, platePlain(false));
  _bub->addFrameScript(kBurstLast - 1, [w] {
    auto c = w.lock();
    if (!c) return;
    c->stop();
    c->dispatch(BURST_OVER);
  });
  _bub->addEventListener(BURST_OVER, rt::Listener::of(this, &Bubble::onBurstOver));
  addChild(_bub);
  reset();
}

Bubble::~Bubble() { clear(); }

std::shared_ptr<rt::MovieClip> Bubble::plate() const { return _bub->getChild<rt::MovieClip>("pp_mc"); }

std::string Bubble::question() const {
  auto p = plate();
  auto t = p ? p->getChild<rt::TextField>("tm_txt") : nullptr;
  return t ? t->text() : "";
}

void Bubble::reset() {
  auto& loop = rt::Loop::current();
  // A random start between frames 1 and 24 keeps the bubbles from floating in step.
  _bub->gotoAndPlay(static_cast<int>(Util::roundHalfUp(loop.random() * 23 + 1)));
  _burst = false;
  _vis = false;
  _vy = loop.random() * 1.5 + 0.5;
  const double scale = loop.random() * 0.3 + 0.7;
  setScaleX(scale);
  setScaleY(scale);
  // The scale is set first because width() depends on it; x then keeps the whole width on the
  // stage. On a stage 800 high, y starts between -400 and 0, so arrivals are spread out.
  setX(loop.random() * (stageW() - width()));
  setY(loop.random() * -(stageH() / 2));
  // In the mixed case a random value below 0.5 rounds to 0 and gives times, anything else divide.
  const bool times = getState == "cheng" ? true : getState == "chu" ? false : Util::roundHalfUp(loop.random()) < 1;
  const Question q = times ? Arithmetic::fun3(9, 0) : Arithmetic::fun4(9, 0);
  _answer = static_cast<unsigned>(std::llround(q[2]));
  if (auto p = plate()) {
    // The burst hid the plate, and a start beyond frame 1 would not run the script that shows it.
    p->setVisible(true);
    if (auto t = p->getChild<rt::TextField>("tm_txt"))
      t->setText(whole(q[0]) + (times ? Arithmetic::TIMES : Arithmetic::DIVIDE) + whole(q[1]) + "=?");
  }
}

void Bubble::listenFrames(bool on) {
  if (on == framing_ || cleared_) return;
  if (on) addEventListener(rt::events::kEnterFrame, rt::Listener::of(this, &Bubble::onFrame));
  else removeEventListener(rt::events::kEnterFrame, rt::Listener::of(this, &Bubble::onFrame));
  framing_ = on;
}

void Bubble::startMovement() {
  setVisible(true);
  _bub->play();
  // A bursting bubble stays where it burst until its burst ends.
  if (!_burst) _lock = true;
  listenFrames(true);
}

void Bubble::stopMovement() {
  setVisible(false);
  _bub->stop();
  _lock = false;
  listenFrames(false);
}

void Bubble::onFrame(rt::Event&) { step(); }

void Bubble::step() {
  if (!_lock) return;
  if (!_vis) {
    auto p = plate();
    auto t = p ? p->getChild<rt::TextField>("tm_txt") : nullptr;
    if (t && t->localToGlobal({0, 0}).y >= 0) _vis = true;
  }
  setY(y() + _vy);
  // With a width of 100, the bubble has arrived once y reaches 580.
  if (y() + width() >= kBottomLine) {
    dispatch(UIEvent::ANSWER_WRONG);
    // The listener may have called clear during the dispatch, and a cleared bubble must not start
    // again.
    if (!cleared_) reset();
  }
}

void Bubble::explosion() {
  _burst = true;
  _lock = false;
  _bub->gotoAndPlay("burst");
}

void Bubble::onBurstOver(rt::Event&) {
  // Pausing also stops the clip, so a burst halted midway reaches this point only after play
  // resumes.
  reset();
  _lock = true;
}

void Bubble::clear() {
  if (cleared_) return;
  _lock = false;
  // Needed before cleared_ is set, since listenFrames ignores calls after that.
  listenFrames(false);
  cleared_ = true;
  _bub->stop();
  _bub->removeEventListener(BURST_OVER, rt::Listener::of(this, &Bubble::onBurstOver));
  for (int f : {0, kFloatLast - 1, kPlateGone - 1, kBurstLast - 1}) _bub->clearFrameScript(f);
}
