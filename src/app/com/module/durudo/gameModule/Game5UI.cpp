/*
 * Sets target numbers for a grid of blocks and keeps time with a bar clip. The blocks belong to
 * blocks_, while Controller holds plain pointers to them in class-wide lists and reports through
 * msg(): TARGET_REACHED brings a sound, SET_SCORED the points and the blocks that remain. From
 * those, kept in _xAry, newTarget() draws the next number and the bar starts afresh. Play ends
 * when no blocks remain or the bar reaches kBarEnd.
 */
#include "com/module/durudo/gameModule/Game5UI.hpp"

#include <algorithm>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/module/durudo/gameModule/Block.hpp"
#include "com/module/durudo/gameModule/Controller.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/text_field.hpp"

namespace {
constexpr const char* kBarOver = "0x0008";
}

Game5UI::Game5UI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGame(std::move(lastUI)) {}

Game5UI::~Game5UI() {
  // The grid's lists are class-wide: a game that goes without its close leaves none behind.
  const auto& all = Controller::sAry();
  // Comparing the first blocks tells whether the lists are still this game's; if another game has
  // filled them since, they are left to it.
  if (!blocks_.empty() && !all.empty() && all.front() == blocks_.front().get()) Controller::clear();
}

void Game5UI::AbstractAdd() {
  const std::string lib = Mark::PNAME_LIB + "/mp3/gameModule/game5/";
  _loader->add(Mark::PNAME_MODULE + "/gameModule/game5.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载小游戏界面..");
  _loader->add(lib + "bgm.mp3", ResourceLoader::options(GAMEBACK_SOUND), "正在加载背景音乐..");
  _loader->add(lib + "time.mp3", ResourceLoader::options(TIME_SOUND), "正在加载游戏音效..");
  _loader->add(lib + "right.mp3", ResourceLoader::options("rightSound"), "正在加载游戏音效..");
}

unsigned Game5UI::target() const { return Controller::target(); }

void Game5UI::AbstractGameInit() {
  // Controller lets go of its pointers before the blocks they point to are destroyed.
  Controller::clear();
  blocks_.clear();
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      if (auto mc = clip("k" + std::to_string(r) + std::to_string(c) + "_mc")) {
        blocks_.push_back(std::make_unique<Block>(mc));
        Controller::addBlock(*blocks_.back());
      }
  bar_ = clip("h_mc");
  if (bar_) bar_->gotoAndStop(1);
  _id = 1005;
  _ndxz = false;
  _xAry = Controller::sAry();
  setScores(0);
  if (auto t = text("num_txt")) t->setText("");
  listen(true);
  if (auto s = _loader->getSound("rightSound")) _rightSound = std::make_shared<SoundUnit>(s);
  firstRankingPage();
}

void Game5UI::listen(bool on) {
  const auto reached = rt::Listener::of(this, &Game5UI::onTargetReached);
  const auto scored = rt::Listener::of(this, &Game5UI::onSetScored);
  if (on) {
    addEvent(Controller::msg(), Controller::TARGET_REACHED, reached);
    addEvent(Controller::msg(), Controller::SET_SCORED, scored);
  } else {
    removeEvent(Controller::msg(), Controller::TARGET_REACHED, reached);
    removeEvent(Controller::msg(), Controller::SET_SCORED, scored);
  }
}

void Game5UI::newTarget() {
  if (_xAry.empty()) return;
  auto& loop = rt::Loop::current();
  const auto k = static_cast<double>(std::min<std::size_t>(_xAry.size(), kMaxSet));
  const double m = static_cast<double>(_xAry.size());
  unsigned s = 0;
  // The target is the sum of blocks still on the board, so it can be made up from them. A sum
  // above kMaxTarget is thrown away, and count and blocks are drawn anew. c is at most the number
  // of blocks, so the search for distinct ones can finish.
  do {
    const auto c = static_cast<std::size_t>(Util::roundHalfUp(loop.random() * (k - 1) + 1));
    std::vector<Block*> picked;
    while (picked.size() < c) {
      // With 10 blocks the value runs from -0.4 to 9.4 and rounds to 0 to 9. The first and last
      // index cover 0.9 of that range and the others 1, so the choice is nearly even; rounding
      // random() * 9 would halve the ends.
      const auto i = static_cast<std::size_t>(std::clamp(Util::roundHalfUp(loop.random() * (m - 0.2) - 0.4), 0.0, m - 1));
      if (std::find(picked.begin(), picked.end(), _xAry[i]) == picked.end()) picked.push_back(_xAry[i]);
    }
    s = 0;
    for (auto* b : picked) s += b->number();
  } while (s > kMaxTarget);
  if (auto t = text("num_txt")) t->setText(std::to_string(s));
  Controller::rightAnswer(s);
}

void Game5UI::playBar() {
  if (!bar_) return;
  // Starts over from the front, so a new target brings the full time back.
  bar_->gotoAndPlay(2);
}

void Game5UI::AbstractGameStart() {
  newTarget();
  Controller::startMovement();
  if (bar_) {
    addEvent(bar_, kBarOver, rt::Listener::of(this, &Game5UI::onBarEnd));
    addScript(bar_, kBarEnd - 1, [w = std::weak_ptr<rt::MovieClip>(bar_)] {
      auto c = w.lock();
      if (!c) return;
      c->stop();
      c->dispatch(kBarOver);
    });
  }
  playBar();
  if (_timeSound) _timeSound->play(0, kMusicLoops);
}

void Game5UI::onTargetReached(rt::Event&) {
  if (_rightSound) _rightSound->play();
}

void Game5UI::onSetScored(rt::Event& e) {
  const auto* d = e.dataAs<Controller::SetScored>();
  // A report that arrives after the end of play is dropped, points included.
  if (!d || playEnded()) return;
  setScores(_scores + d->scores);
  if (d->xAry.empty()) {
    AbstractGameOver();
    return;
  }
  _xAry = d->xAry;
  newTarget();
  playBar();
}

void Game5UI::onBarEnd(rt::Event&) {
  if (!playEnded()) AbstractGameOver();
}

void Game5UI::AbstractGameSuspend() {
  Controller::stopMovement();
  // The bar keeps its frame, so AbstractGameContinue goes on with the time that was left; the time
  // sound starts from its beginning instead.
  if (bar_) bar_->stop();
  if (_timeSound) _timeSound->stop();
}

void Game5UI::AbstractGameContinue() {
  Controller::startMovement();
  if (bar_) bar_->play();
  if (_timeSound) _timeSound->play(0, kMusicLoops);
}

void Game5UI::AbstractGameAgain() {
  // Skips AbstractGameInit: the blocks and the Controller listeners are still in place after
  // AbstractGameOver, so resetting the grid and taking its list again is enough.
  Controller::reset();
  _xAry = Controller::sAry();
  setScores(0);
  if (auto t = text("num_txt")) t->setText("");
  AbstractGameStart();
}

void Game5UI::AbstractGameOver() {
  Controller::stopMovement();
  if (auto t = text("num_txt")) t->setText("");
  if (bar_) bar_->stop();
  if (_timeSound) _timeSound->stop();
  fasong();
}

void Game5UI::AbstractGameCleared() {
  Util::stopAllSound();
  if (bar_) bar_->stop();
  // msg() belongs to Controller and not to this game, so the listeners have to be taken off here.
  listen(false);
  Controller::clear();
}

void Game5UI::modExit(rt::Event& e) {
  if (bar_) bar_->stop();
  listen(false);
  Controller::clear();
  _xAry.clear();
  AbstractGame::modExit(e);
}
