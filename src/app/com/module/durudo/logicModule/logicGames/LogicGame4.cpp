/*
 * Plays a choice game in which the tapped candidate flies to the target before it is judged.
 * AbstractPracticeStart puts the scene's clips in their starting state, AbstractClickEvent starts
 * two tweens, one for each axis, and onGlideStep watches for contact and decides the answer.
 * testing_ is true only while a glide awaits its verdict, which lets a single step settle it.
 * onMotion animates the clips on every frame, also during a glide.
 */
#include "com/module/durudo/logicModule/logicGames/LogicGame4.hpp"

#include "rt/tween/tween.hpp"

namespace logicGame4 {

namespace {
constexpr unsigned kRounds = 10;
const char* const kCandidates[] = {"rightMC", "wrongMC1", "wrongMC2"};
}  // namespace

using rt::tween::Prop;
using rt::tween::Tween;

LogicGameUI::LogicGameUI(unsigned level) : _level(level) {}
LogicGameUI::~LogicGameUI() { stopGlides(); }

void LogicGameUI::AbstractAdd() { queueGame("/logicModule/logicGames/logicGame4/logicGame", "bgm4.mp3"); }

std::shared_ptr<rt::MovieClip> LogicGameUI::part(const std::string& name) const {
  return _currentMC ? _currentMC->getChild<rt::MovieClip>(name) : nullptr;
}

void LogicGameUI::AbstractPracticeInit() {
  _currentMC = chooseLevelClip(_ui->getChild<rt::MovieClip>("mc"), _level, 2);
  _totalRoundNum = kRounds;
  _frames.clear();
  for (unsigned f = 1; f <= kRounds; ++f) _frames.push_back(static_cast<int>(f));
  addScriptToEffect(_ui->getChild<rt::MovieClip>("effect"));
  addEvent(_ui, rt::events::kEnterFrame, rt::Listener::of(this, &LogicGameUI::onMotion));
  AbstractLogicGame::AbstractPracticeInit();
}

void LogicGameUI::AbstractPracticeStart() {
  stopGlides();
  frame_ = drawScene(_currentMC);
  for (const char* name : kCandidates) {
    auto c = part(name);
    if (!c) continue;
    c->setButtonMode(true);
    const auto key = std::make_pair(frame_, std::string(name));
    auto it = starts_.find(key);
    // The first visit to a scene frame records where a candidate stands; later visits put it back
    // there, since a glide may have left it elsewhere. The frame is part of the key because the
    // same names recur in each scene.
    if (it == starts_.end()) starts_[key] = {c->x(), c->y()};
    else c->setX(it->second.x), c->setY(it->second.y);
  }
  // Undoes the end of a right answer, which hides this clip and moves the target to frame 2.
  if (auto r = part("rightMC")) r->setVisible(true);
  if (auto dest = part("destMC")) dest->gotoAndStop(1);
}

void LogicGameUI::onMotion(rt::Event&) {
  auto dest = part("destMC");
  if (!dest) return;
  std::vector<std::shared_ptr<rt::MovieClip>> all{dest};
  for (const char* name : kCandidates)
    if (auto c = part(name)) all.push_back(c);
  if (_level == 1) {
    for (auto& o : all) o->setScaleX(o->scaleX() + _scale), o->setScaleY(o->scaleY() + _scale);
    const double s = dest->scaleX();
    // The target's scale steers all the clips. From 1 it falls by 0.03 a frame to 0.7 after ten
    // steps, where the sign flips and it grows again. The small tolerance catches sums that miss a
    // limit by a rounding error.
    if (s >= 1 - 1e-9 || s <= 0.7 + 1e-9) _scale = -_scale;
    // Zero means the scale is within range and needs no correction; 0.69 would set every clip to
    // 0.7.
    const double clamp = s > 1 ? 1.0 : s < 0.7 ? 0.7 : 0.0;
    if (clamp > 0)
      for (auto& o : all) o->setScaleX(clamp), o->setScaleY(clamp);
  } else {
    for (auto& o : all) o->setRotation(o->rotation() + _rotation);
  }
}

void LogicGameUI::AbstractClickEvent(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target || !_currentMC) return;
  std::shared_ptr<rt::MovieClip> candidate;
  for (const char* name : kCandidates)
    if (target->name() == name) candidate = part(name);
  auto dest = part("destMC");
  if (!candidate || !dest || testing_) return;
  _ui->setMouseEnabled(false);
  _ui->setMouseChildren(false);
  _currentTarget = candidate;
  testing_ = true;
  rt::tween::Options ox;
  ox.ease = rt::tween::ease::linear;
  // Only the horizontal tween reports progress; the vertical one has the same duration and easing
  // and needs no callbacks.
  ox.onUpdate = guarded([this] { onGlideStep(false); });
  // A glide that reaches the target's centre without any overlap (art without size) still ends the round.
  ox.onComplete = guarded([this] { onGlideStep(true); });
  rt::tween::Options oy;
  oy.ease = rt::tween::ease::linear;
  _xt = Tween::to(candidate, kGlideMs, {{Prop::X, dest->x()}}, ox);
  _yt = Tween::to(candidate, kGlideMs, {{Prop::Y, dest->y()}}, oy);
}

void LogicGameUI::onGlideStep(bool arrived) {
  auto dest = part("destMC");
  if (!testing_ || !_currentTarget || !dest) return;
  if (!arrived && !_currentTarget->hitTestObject(*dest)) return;
  // Cleared before anything else, so a further callback from the same glide returns at the check
  // above and cannot answer twice.
  testing_ = false;
  // Both axes must end together, before the return tweens reuse _xt and _yt; otherwise the old
  // glide would go on pulling the candidate to the target.
  stopGlides();
  auto effect = _ui->getChild<rt::MovieClip>("effect");
  if (_currentTarget->name() == "rightMC") {
    _currentTarget->setVisible(false);
    dest->gotoAndStop(2);
    right(effect);
    return;
  }
  const auto start = starts_[{frame_, _currentTarget->name()}];
  rt::tween::Options o;
  o.ease = rt::tween::ease::linear;
  _xt = Tween::to(_currentTarget, kBackMs, {{Prop::X, start.x}}, o);
  _yt = Tween::to(_currentTarget, kBackMs, {{Prop::Y, start.y}}, o);
  wrong(effect);
}

void LogicGameUI::stopGlides() {
  if (_xt) _xt->kill();
  if (_yt) _yt->kill();
  _xt.reset();
  _yt.reset();
}

void LogicGameUI::practiceClear() {
  testing_ = false;
  stopGlides();
  AbstractLogicGame::practiceClear();
}

}  // namespace logicGame4
