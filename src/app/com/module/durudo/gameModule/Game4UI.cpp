/*
 * Deals equations with a hidden number and judges the tile dropped on the gap. equation() sets the
 * three number clips and leaves the gap's clip in _fo and its value in _rightAnswer. A TEST event
 * from a tile brings onTest(), which starts the reaction of dc_; the end of that reaction
 * dispatches kNext, and onNext() deals again. Number clips and tiles show a value by standing on
 * the frame of that value. AbstractGameInit hooks up these events, so it comes before
 * AbstractGameStart, which creates the Digit objects.
 */
#include "com/module/durudo/gameModule/Game4UI.hpp"

#include <cmath>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/module/durudo/gameModule/Digit.hpp"
#include "com/utility/Arithmetic.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"
#include "rt/core/timer.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

namespace {
constexpr const char* kNext = "0x0002";
}

Game4UI::Game4UI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGame(std::move(lastUI)) {}
Game4UI::~Game4UI() = default;

void Game4UI::AbstractAdd() {
  const std::string lib = Mark::PNAME_LIB + "/mp3/gameModule/game4/";
  _loader->add(GlobalData::tempModule2 + "/gameModule/game4.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载小游戏界面..");
  _loader->add(lib + "bgm.mp3", ResourceLoader::options(GAMEBACK_SOUND), "正在加载背景音乐..");
  _loader->add(Mark::PNAME_LIB + "/mp3/time.mp3", ResourceLoader::options(TIME_SOUND), "正在加载游戏音效..");
  _loader->add(lib + "right.mp3", ResourceLoader::options("rightSound"), "正在加载游戏音效..");
  _loader->add(lib + "wrong.mp3", ResourceLoader::options("wrongSound"), "正在加载游戏音效..");
}

std::shared_ptr<rt::MovieClip> Game4UI::tile(int k) const { return clip("s" + std::to_string(k) + "_mc"); }
std::shared_ptr<rt::MovieClip> Game4UI::number(int k) const { return clip("num" + std::to_string(k) + "_mc"); }

void Game4UI::AbstractGameInit() {
  dc_ = clip("dc_mc");
  head_ = clip("head_mc");
  fh_ = clip("fh_mc");
  for (int k = 1; k <= 3; ++k)
    if (auto n = number(k)) n->gotoAndStop(1);
  if (head_) {
    auto speech = [w = std::weak_ptr<rt::MovieClip>(head_)](bool end) {
      auto h = w.lock();
      if (!h) return;
      // The script sits on the last frame, but gotoAndStop counts from 1, so the clip comes to
      // rest on the frame before it, with the text showing.
      if (end) h->gotoAndStop(h->totalFrames() - 1);
      else h->stop();
      if (auto t = h->getChild<rt::TextField>("wb_txt")) t->setVisible(end);
    };
    addScript(head_, 0, [speech] { speech(false); }, head_->totalFrames() - 1, [speech] { speech(true); });
  }
  _id = 1004;
  _ndxz = true;
  clearTiles();
  setScores(0);
  if (auto s = _loader->getSound("rightSound")) _rightSound = std::make_shared<SoundUnit>(s);
  if (auto s = _loader->getSound("wrongSound")) _wrongSound = std::make_shared<SoundUnit>(s);
  if (head_) head_->gotoAndStop(1);
  if (dc_) dc_->gotoAndStop(1);
  if (auto t = text("djs_txt")) t->setText("60");
  showEquation(false);
  newCountdown();
  if (dc_) {
    addEvent(dc_, kNext, rt::Listener::of(this, &Game4UI::onNext));
    auto report = [w = std::weak_ptr<rt::MovieClip>(dc_)] {
      auto d = w.lock();
      if (!d) return;
      // Stopping here keeps the wrong reaction, which ends at frame 34, from running on into the
      // right one at 36.
      d->stop();
      rt::Event e(kNext);
      d->dispatchEvent(e);
    };
    addScript(dc_, kWrongLast - 1, report, kRightLast - 1, report);
  }
  for (int k = 1; k <= 9; ++k) {
    auto s = tile(k);
    if (!s) continue;
    s->setButtonMode(true);
    s->setUseHandCursor(true);
    s->gotoAndStop(k);
    addEvent(s, Digit::TEST, rt::Listener::of(this, &Game4UI::onTest));
  }
  firstRankingPage();
}

void Game4UI::showEquation(bool on) {
  for (int k = 1; k <= 3; ++k)
    if (auto n = number(k)) n->setVisible(on);
  if (fh_) fh_->setVisible(on);
}

void Game4UI::equation() {
  Question q;
  int sign = 1;
  // Drawn again while a number is 0, since numbers are shown by frame and frames count from 1.
  // When state() names neither kind, the kind is drawn anew as well.
  do {
    std::string kind = state();
    if (kind != "jia" && kind != "jian") kind = rt::Loop::current().random() > 0.5 ? "jia" : "jian";
    sign = kind == "jia" ? 1 : 2;
    q = kind == "jia" ? Arithmetic::fun1(9, 1) : Arithmetic::fun2(18, 1);
  } while (q[0] == 0 || q[1] == 0 || q[2] == 0);
  if (fh_) fh_->gotoAndStop(sign);
  std::vector<int> candidates;
  for (int k = 1; k <= 3; ++k) {
    const int v = static_cast<int>(std::llround(q[static_cast<std::size_t>(k - 1)]));
    if (auto n = number(k)) n->gotoAndStop(v);
    if (v <= 9) candidates.push_back(k);
  }
  // With 12 - 5 = 7 the first number is too big for a tile, so candidates holds 2 and 3. A random
  // value of 0.3 then gives index 0, so place 2, and _rightAnswer becomes 5.
  const auto pick = static_cast<std::size_t>(
      Util::roundHalfUp(rt::Loop::current().random() * static_cast<double>(candidates.size() - 1)));
  const int place = candidates.at(pick);
  _fo = number(place);
  _rightAnswer = static_cast<unsigned>(std::llround(q[static_cast<std::size_t>(place - 1)]));
  // Comes after the loop, which has put the real number into this clip too.
  if (_fo) _fo->gotoAndStop(kEmptySlot);
}

void Game4UI::AbstractGameStart() {
  equation();
  showEquation(true);
  clearTiles();
  for (int k = 1; k <= 9; ++k)
    if (auto s = tile(k)) _ary.push_back(std::make_shared<Digit>(s, 0));
  if (_time) _time->start();
}

void Game4UI::onTest(rt::Event& e) {
  auto* dropped = dynamic_cast<rt::MovieClip*>(e.target());
  // A drop that misses the slot ends here and leaves equation and score as they were.
  if (!dropped || !_fo || !dropped->hitTestObject(*_fo)) return;
  for (auto& d : _ary) d->stopMovement();
  _fo->gotoAndStop(static_cast<int>(_rightAnswer));
  auto* wb = head_ ? head_->getChild<rt::TextField>("wb_txt").get() : nullptr;
  // AbstractGameInit put each tile on the frame of its digit, so the frame is the answer given.
  if (static_cast<unsigned>(dropped->currentFrame()) == _rightAnswer) {
    detachCountdown();
    if (_rightSound) _rightSound->play();
    if (dc_) dc_->gotoAndPlay(kRightFirst);
    if (wb) wb->setText("答对了");
    setScores(_scores + 10);
  } else {
    if (_wrongSound) _wrongSound->play();
    if (dc_) dc_->gotoAndPlay(kWrongFirst);
    if (wb) wb->setText("答错了");
  }
  // Frame 1 of head_ stops the clip and hides its text; starting at 2 lets it run to the last
  // frame's script, which shows the text set above.
  if (head_) head_->gotoAndPlay(2);
}

void Game4UI::onNext(rt::Event&) {
  // The equation changes before the tiles are released, so the next drop is judged against the new
  // slot and answer.
  equation();
  if (head_) head_->gotoAndStop(1);
  if (dc_) dc_->gotoAndStop(1);
  for (auto& d : _ary) d->startMovement();
  attachCountdown();
}

void Game4UI::AbstractGameSuspend() {
  showEquation(false);
  for (auto& d : _ary) d->stopMouse();
  if (_time) _time->stop();
  if (dc_) dc_->stop();
}

void Game4UI::AbstractGameContinue() {
  showEquation(true);
  for (auto& d : _ary) d->startMouse();
  if (_time) _time->start();
  // On frame 1 no reaction is under way; playing from there would enter the wrong reaction at
  // frame 2 and end in a new equation.
  if (dc_ && dc_->currentFrame() != 1) dc_->play();
}

void Game4UI::AbstractGameAgain() {
  AbstractGameInit();
  AbstractGameStart();
}

void Game4UI::AbstractGameOver() {
  if (_time) _time->stop();
  detachCountdown();
  // A reaction still running at the end of play would otherwise deal another equation when it
  // finishes. AbstractGameInit adds the listener again for a replay.
  if (dc_) removeEvent(dc_, kNext, rt::Listener::of(this, &Game4UI::onNext));
  for (auto& d : _ary) d->cleared();
  fasong();
}

void Game4UI::clearTiles() {
  for (auto& d : _ary) d->cleared();
  _ary.clear();
}

void Game4UI::removeHeadScripts() {
  if (head_) removeScript(head_, {0, head_->totalFrames() - 1});
}

void Game4UI::AbstractGameCleared() {
  Util::stopAllSound();
  for (auto& d : _ary) d->cleared();
  removeHeadScripts();
}

void Game4UI::modExit(rt::Event& e) {
  clearTiles();
  AbstractGame::modExit(e);
}
