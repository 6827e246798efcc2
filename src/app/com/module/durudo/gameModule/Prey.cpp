/*
 * Keeps a numbered clip flying and bouncing until it is hit or cleared. init must come first, as
 * it places the clip and starts the frame listener that drives step. For each question newTest
 * comes before the updateAnswer calls, while setAnswer shows the right number. The clip's
 * "deleteObj" event is passed on to the callback given at construction.
 */
#include "com/module/durudo/gameModule/Prey.hpp"

#include <algorithm>
#include <cmath>

#include "com/data/GlobalData.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/text_field.hpp"

namespace {
constexpr const char* kDelete = "deleteObj";
constexpr double kInset = 5;
double stageW() { return GlobalData::stageWidth > 0 ? GlobalData::stageWidth : 1280; }
double stageH() { return GlobalData::stageHeight > 0 ? GlobalData::stageHeight : 800; }
}  // namespace

Prey::Prey(std::shared_ptr<rt::MovieClip> mc, std::function<void(rt::Event&)> fun)
    : _mc(std::move(mc)), _fun(std::move(fun)) {}

Prey::~Prey() {
  if (listening_ && _mc) _mc->removeEventListener(kDelete, rt::Listener::of(this, &Prey::onDelete));
}

// Gives -5 to 5 without 0, so the bat moves on both axes: a random 0.52 gives 0.2, rounds to 0 and
// is drawn again.
int Prey::drawSpeed() {
  int v = 0;
  while (v == 0) v = static_cast<int>(Util::roundHalfUp(rt::Loop::current().random() * 10 - 5));
  return v;
}

void Prey::init() {
  _mc->addEventListener(kDelete, rt::Listener::of(this, &Prey::onDelete));
  listening_ = true;
  const rt::Rect b = _mc->getBounds(_mc.get());
  // A drawn box starting at x = -40 puts the clip at 40, so the container's box starts at 0.
  _mc->setX(-b.x);
  _mc->setY(-b.y);
  addChild(_mc);
  setX(640 - width() / 2);
  setY(400 - height() / 2);
  _vx = drawSpeed();
  _vy = drawSpeed();
  startMovement();
}

void Prey::onDelete(rt::Event& e) {
  if (_fun) _fun(e);
}

void Prey::startMovement() {
  setVisible(true);
  if (!moving_) addEventListener(rt::events::kEnterFrame, rt::Listener::of(this, &Prey::onFrame));
  moving_ = true;
}

void Prey::stopMovement() {
  setVisible(false);
  if (moving_) removeEventListener(rt::events::kEnterFrame, rt::Listener::of(this, &Prey::onFrame));
  moving_ = false;
}

void Prey::onFrame(rt::Event&) { step(); }

void Prey::step() {
  setX(x() + _vx);
  setY(y() + _vy);
  const double w = width(), h = height();
  // The bat is put back inside so that the next frame does not turn it again. On a 1280 stage, a
  // bat 100 wide at x = 1183 would end at 1283; it returns to 1175 and reverses.
  if (x() < 0 || x() + w > stageW()) {
    setX(x() < 0 ? kInset : stageW() - w - kInset);
    _vx = -_vx;
  }
  if (y() < 0 || y() + h > stageH()) {
    setY(y() < 0 ? kInset : stageH() - h - kInset);
    _vy = -_vy;
  }
}

void Prey::newTest() { _testAry.clear(); }

void Prey::show(unsigned n) {
  shown_ = n;
  if (auto t = _mc->getChild<rt::TextField>("wb_txt")) t->setText(std::to_string(n));
}

// Draws from answer - 10 to answer + 20 and rejects negatives, the answer and used numbers. For 4
// the draw spans -6 to 24, which leaves 0 to 24 without 4. Used numbers stay barred until newTest.
void Prey::updateAnswer(unsigned answer) {
  long long d = -1;
  auto taken = [](long long v) { return std::find(_testAry.begin(), _testAry.end(), v) != _testAry.end(); };
  while (d < 0 || d == static_cast<long long>(answer) || taken(d))
    d = static_cast<long long>(Util::roundHalfUp(rt::Loop::current().random() * 30 + answer - 10.0));
  _testAry.push_back(static_cast<unsigned>(d));
  show(static_cast<unsigned>(d));
}

void Prey::setAnswer(unsigned answer) { show(answer); }

// Halts the bat but leaves it visible, unlike stopMovement, so its animation can be seen. With the
// mouse off it cannot be hit twice.
void Prey::right() {
  setMouseEnabled(false);
  setMouseChildren(false);
  if (moving_) removeEventListener(rt::events::kEnterFrame, rt::Listener::of(this, &Prey::onFrame));
  moving_ = false;
  _mc->gotoAndPlay("Right");
}

void Prey::wrong() { _mc->gotoAndPlay("Wrong"); }

void Prey::cleared() {
  if (listening_) _mc->removeEventListener(kDelete, rt::Listener::of(this, &Prey::onDelete));
  listening_ = false;
  if (moving_) removeEventListener(rt::events::kEnterFrame, rt::Listener::of(this, &Prey::onFrame));
  moving_ = false;
}
