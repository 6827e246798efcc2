/*
 * Runs the bat round from loading to exit. Live bats sit in _ary; a hit one moves to _residual
 * until its clip dispatches kDelete, and bianfuArr keeps the clips of both so that their frame
 * scripts can be removed later. A tap on a live bat goes through onBatTap, which either replaces
 * the bat and deals a new question or calls miss(). Taps and pointer moves on the whole screen go
 * to shooting() and onMove(). AbstractGameInit must run before AbstractGameStart, because it finds
 * the clips and empties the lists that newBat fills.
 */
#include "com/module/durudo/gameModule/Game2UI.hpp"

#include <algorithm>
#include <cmath>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/module/durudo/gameModule/Prey.hpp"
#include "com/utility/Arithmetic.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/art/class_space.hpp"
#include "rt/core/loop.hpp"
#include "rt/core/timer.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

namespace {
constexpr const char* kDelete = "deleteObj";
// Rounds before converting, because to_string on a double would print 7 as 7.000000.
std::string whole(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }
}  // namespace

Game2UI::Game2UI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGame(std::move(lastUI)) {}
Game2UI::~Game2UI() = default;

void Game2UI::AbstractAdd() {
  _loader->add(GlobalData::tempModule2 + "/gameModule/game2.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载小游戏界面..");
  _loader->add(Mark::PNAME_LIB + "/mp3/gameModule/game2/bgm.mp3", ResourceLoader::options(GAMEBACK_SOUND),
               "正在加载背景音乐..");
  _loader->add(Mark::PNAME_LIB + "/mp3/time.mp3", ResourceLoader::options(TIME_SOUND), "正在加载游戏音效..");
  _loader->add(Mark::PNAME_LIB + "/mp3/gameModule/game2/gun.mp3", ResourceLoader::options("gunSound"),
               "正在加载游戏音效..");
}

void Game2UI::AbstractGameInit() {
  container_ = clip("objContainer");
  gun_ = clip("gun_mc");
  lamps_ = clip("deng_mc");
  // The crosshair lies over the bats and must let taps through to them.
  if (gun_) {
    gun_->setMouseEnabled(false);
    gun_->setMouseChildren(false);
  }
  // The scripts come off before bianfuArr is cleared, as that list is what removeBatScripts walks.
  removeBatScripts();
  _ary.clear();
  _residual.clear();
  bianfuArr.clear();
  _id = 1002;
  _ndxz = true;
  setScores(0);
  // Unarmed, so the first tap that reaches shooting() arms it instead of firing.
  _allow = false;
  if (auto t = text("djs_txt")) t->setText("60");
  if (auto t = text("tm_txt")) t->setText("");
  if (lamps_) lamps_->gotoAndStop(1);
  if (gun_) gun_->gotoAndStop(1);
  newCountdown();
  if (auto s = _loader->getSound("gunSound")) _gunSound = std::make_shared<SoundUnit>(s);
  firstRankingPage();
}

void Game2UI::newBat() {
  auto mc = std::dynamic_pointer_cast<rt::MovieClip>(rt::ClassSpace::application().createFor("MoveObj", _ui.get()));
  if (!mc || !container_) return;
  std::weak_ptr<rt::MovieClip> w = mc;
  auto showText = [w](bool on) {
    if (auto c = w.lock())
      if (auto t = c->getChild<rt::TextField>("wb_txt")) t->setVisible(on);
  };
  // Script indices count from 0 while gotoAndStop counts from 1. Index 15 sends the clip back to
  // frame 1, so a flying bat loops over frames 1 to 16. Index 16 hides the number once the clip
  // plays past that loop, and index 32 stops it and dispatches kDelete, the cue for onDelete.
  addScript(mc, 0, [showText] { showText(true); },
            15, [w] { if (auto c = w.lock()) c->gotoAndStop(1); },
            16, [showText] { showText(false); },
            32, [w] {
              auto c = w.lock();
              if (!c) return;
              c->stop();
              rt::Event e(kDelete);
              c->dispatchEvent(e);
            },
            33, [showText] { showText(false); });
  auto bat = rt::make<Prey>(mc, [this](rt::Event& e) { onDelete(e); });
  bat->init();
  addEvent(bat, rt::events::kClick, rt::Listener::of(this, &Game2UI::onBatTap));
  addEvent(bat, rt::events::kMouseOver, rt::Listener::of(this, &Game2UI::onBatOver));
  addEvent(bat, rt::events::kMouseOut, rt::Listener::of(this, &Game2UI::onBatOut));
  bianfuArr.push_back(mc);
  container_->addChild(bat);
  _ary.push_back(bat);
}

void Game2UI::question() {
  // r runs from 0 to 3, with 0 and 3 half as likely as 1 and 2: a random value of 0.1 gives 0, 0.4
  // gives 1. So r <= 1 splits a pair of kinds evenly, whereas the free choice gives jia and jian a
  // third each, cheng and chu a sixth each.
  const int r = static_cast<int>(Util::roundHalfUp(rt::Loop::current().random() * 3));
  std::string kind = state();
  if (kind == "chengchu") kind = r <= 1 ? "cheng" : "chu";
  else if (kind == "jiajian") kind = r <= 1 ? "jia" : "jian";
  else if (kind != "cheng" && kind != "chu" && kind != "jia" && kind != "jian")
    kind = r == 1 ? "jia" : r == 2 ? "jian" : r == 3 ? "cheng" : "chu";
  Question q = kind == "cheng" ? Arithmetic::fun3(9, 0)
               : kind == "chu" ? Arithmetic::fun4(9, 0)
               : kind == "jia" ? Arithmetic::fun1(50, 0)
                               : Arithmetic::fun2(100, 0);
  const std::string glyph = kind == "cheng" ? Arithmetic::TIMES
                            : kind == "chu" ? Arithmetic::DIVIDE
                            : kind == "jia" ? Arithmetic::PLUS
                                            : Arithmetic::MINUS;
  const auto answer = static_cast<unsigned>(std::llround(q[2]));
  if (auto t = text("tm_txt")) t->setText(whole(q[0]) + glyph + whole(q[1]) + "=?");
  Prey::newTest();
  for (auto& bat : _ary) bat->updateAnswer(answer);
  // k is 0 to 5, one of the six bats. setAnswer comes after the updateAnswer loop so that the
  // right number is the last one this bat gets. The size test covers a shorter list, which newBat
  // leaves when a clip can't be created.
  const auto k = static_cast<std::size_t>(Util::roundHalfUp(rt::Loop::current().random() * 5));
  if (k < _ary.size()) _ary[k]->setAnswer(answer);
  _rightAnswer = answer;
}

void Game2UI::listenPlay(bool on) {
  const auto tap = rt::Listener::of(this, &Game2UI::shooting);
  const auto move = rt::Listener::of(this, &Game2UI::onMove);
  if (on) {
    addEvent(_ui, rt::events::kClick, tap);
    addEvent(_ui, rt::events::kMouseMove, move);
  } else {
    removeEvent(_ui, rt::events::kClick, tap);
    removeEvent(_ui, rt::events::kMouseMove, move);
  }
}

void Game2UI::AbstractGameStart() {
  // The bats must exist before question(), which hands numbers to whatever is in _ary.
  for (unsigned k = 0; k < _totalNum; ++k) newBat();
  question();
  listenPlay(true);
  if (_time) _time->start();
}

std::shared_ptr<Prey> Game2UI::batOf(rt::Event& e) const {
  // The listener sits on the bat itself, so currentTarget is the bat even when the tap landed on a
  // child of it. The owning pointer returned keeps the bat alive while a handler moves it between
  // lists.
  auto* p = dynamic_cast<Prey*>(e.currentTarget());
  if (!p) return nullptr;
  for (const auto& list : {&_ary, &_residual})
    for (const auto& b : *list)
      if (b.get() == p) return b;
  return nullptr;
}

void Game2UI::onBatTap(rt::Event& e) {
  auto bat = batOf(e);
  // A bat already hit is in _residual but still has its listeners, so the search in _ary keeps it
  // from scoring twice.
  if (!bat || playEnded() || std::find(_ary.begin(), _ary.end(), bat) == _ary.end()) return;
  if (bat->getAnswer() == _rightAnswer) {
    // The hit bat leaves _ary before question() runs, so it gets no new number, and newBat() comes
    // before question() so that the fresh bat does get one.
    _ary.erase(std::find(_ary.begin(), _ary.end(), bat));
    _residual.push_back(bat);
    bat->right();
    newBat();
    question();
    setScores(_scores + 1);
  } else {
    bat->wrong();
    miss();
  }
}

void Game2UI::miss() {
  if (!lamps_) return;
  // The lamp frame is the miss counter: with four frames, starting at 1, the third miss reaches
  // the last frame and ends play.
  lamps_->gotoAndStop(lamps_->currentFrame() + 1);
  if (lamps_->currentFrame() < lamps_->totalFrames()) return;
  // The last lamp's tap still sounds its shot before play ends and the tap handler goes.
  rt::Event shot(rt::events::kClick);
  shooting(shot);
  AbstractGameOver();
}

void Game2UI::shooting(rt::Event&) {
  if (_allow) {
    ++shots_;
    if (_gunSound) _gunSound->play();
  } else {
    _allow = true;
  }
}

void Game2UI::onMove(rt::Event& e) {
  auto* m = dynamic_cast<rt::MouseEvent*>(&e);
  if (!m || !gun_ || !_ui) return;
  const rt::Point p = _ui->globalToLocal({m->stageX, m->stageY});
  gun_->setX(p.x);
  gun_->setY(p.y);
}

void Game2UI::onBatOver(rt::Event&) {
  if (gun_) gun_->gotoAndStop(2);
}
void Game2UI::onBatOut(rt::Event&) {
  if (gun_) gun_->gotoAndStop(1);
}

void Game2UI::forget(const std::shared_ptr<Prey>& bat) {
  removeEvent(bat, rt::events::kClick, rt::Listener::of(this, &Game2UI::onBatTap));
  removeEvent(bat, rt::events::kMouseOver, rt::Listener::of(this, &Game2UI::onBatOver));
  removeEvent(bat, rt::events::kMouseOut, rt::Listener::of(this, &Game2UI::onBatOut));
  bat->cleared();
}

void Game2UI::onDelete(rt::Event& e) {
  auto* mc = dynamic_cast<rt::MovieClip*>(e.target());
  auto it = std::find_if(_residual.begin(), _residual.end(), [mc](const auto& b) { return b->clip().get() == mc; });
  if (it == _residual.end()) return;
  // This copy keeps the bat alive while it is taken from the container and the list.
  auto bat = *it;
  forget(bat);
  Util::myRemoveChild(container_, bat);
  _residual.erase(it);
}

void Game2UI::AbstractGameSuspend() {
  for (auto& bat : _ary) bat->stopMovement();
  if (auto t = text("tm_txt")) t->setVisible(false);
  listenPlay(false);
  if (_time) _time->stop();
}

void Game2UI::AbstractGameContinue() {
  for (auto& bat : _ary) bat->startMovement();
  if (auto t = text("tm_txt")) t->setVisible(true);
  _allow = false;
  listenPlay(true);
  if (_time) _time->start();
}

void Game2UI::AbstractGameAgain() {
  for (const auto& list : {_ary, _residual})
    for (const auto& bat : list) {
      // The bats leave the container first, because AbstractGameInit then empties the lists
      // through which they are found.
      forget(bat);
      Util::myRemoveChild(container_, bat);
    }
  AbstractGameInit();
  AbstractGameStart();
}

// Unhooks clock, screen and bats before fasong(). The bats stay in their lists and in the
// container, so a replay can still find and remove them.
void Game2UI::AbstractGameOver() {
  if (_time) _time->stop();
  detachCountdown();
  listenPlay(false);
  for (const auto& list : {_residual, _ary})
    for (const auto& bat : list) forget(bat);
  fasong();
}

void Game2UI::removeBatScripts() {
  // bianfuArr also holds the clips of bats that onDelete has dropped. The indices must match those
  // newBat adds.
  for (auto& mc : bianfuArr) removeScript(mc, {0, 15, 16, 32, 33});
}

void Game2UI::AbstractGameCleared() {
  Util::stopAllSound();
  if (_time) _time->stop();
  for (const auto& list : {_residual, _ary})
    for (const auto& bat : list) bat->cleared();
  removeBatScripts();
}

void Game2UI::onHorn(rt::Event& e) {
  _allow = false;
  AbstractGame::onHorn(e);
}

void Game2UI::modExit(rt::Event& e) {
  for (const auto& list : {_residual, _ary})
    for (const auto& bat : list) bat->cleared();
  removeBatScripts();
  _ary.clear();
  _residual.clear();
  bianfuArr.clear();
  AbstractGame::modExit(e);
}
