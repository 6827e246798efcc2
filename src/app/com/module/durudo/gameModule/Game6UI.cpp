/*
 * Plays each round as a circle of events. getTopic hands out questions and the falling number,
 * `_answer` reports the landing to updateState, and the last frame of the child's reaction sends
 * "upData", which brings the next question. AbstractGameInit has to run before AbstractGameStart,
 * since it finds the clips and builds `_answer` and the countdown. The child clips' frame numbers
 * tie together the scripts, updateState and AbstractGameContinue, so they must change together.
 */
#include "com/module/durudo/gameModule/Game6UI.hpp"

#include <algorithm>
#include <cmath>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/utility/Arithmetic.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"
#include "rt/core/timer.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"

namespace {
constexpr const char* kUpData = "upData";
constexpr const char* kSteering[] = {"left_btn", "right_btn", "down_btn"};
std::string whole(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }
}  // namespace

Game6UI::Game6UI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGame(std::move(lastUI)) {}
Game6UI::~Game6UI() = default;

void Game6UI::AbstractAdd() {
  const std::string lib = Mark::PNAME_LIB + "/mp3/gameModule/game6/";
  _loader->add(GlobalData::tempModule2 + "/gameModule/game6.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载小游戏界面..");
  _loader->add(lib + "bgm.mp3", ResourceLoader::options(GAMEBACK_SOUND), "正在加载背景音乐..");
  _loader->add(Mark::PNAME_LIB + "/mp3/time.mp3", ResourceLoader::options(TIME_SOUND), "正在加载游戏音效..");
  _loader->add(lib + "right.mp3", ResourceLoader::options("rightSound"), "正在加载游戏音效..");
  _loader->add(lib + "wrong.mp3", ResourceLoader::options("wrongSound"), "正在加载游戏音效..");
}

void Game6UI::showQuestion(const Answer::Kid& kid, bool on) {
  if (!kid.mc) return;
  if (auto pz = kid.mc->getChild<rt::MovieClip>("pz_mc")) pz->setVisible(on);
}

void Game6UI::AbstractGameInit() {
  lamps_ = clip("deng_mc");
  answerText_ = text("answer_txt");
  for (int k = 0; k < 4; ++k) {
    auto& kid = kids_[k];
    kid.mc = clip("boy" + std::to_string(k + 1) + "_mc");
    if (!kid.mc) continue;
    // The script is stored on the clip itself, so a shared pointer here would let the clip keep
    // itself alive.
    std::weak_ptr<rt::MovieClip> w = kid.mc;
    // Both kinds of script send the clip back to frame 1. With `report` set it also announces that
    // a reaction is over, after the rewind, so upData finds the child idle.
    auto rest = [w](bool report) {
      return [w, report] {
        auto c = w.lock();
        if (!c) return;
        c->gotoAndPlay(1);
        if (report) c->dispatch(kUpData);
      };
    };
    // Script positions count from 0 and frames from 1: the idle loop turns back at position 28
    // (frame 29), the right reaction at 78 (frame 79), and the wrong one at the clip's last frame.
    addScript(kid.mc, kIdleLast - 1, rest(false), kRightLast - 1, rest(true), kid.mc->totalFrames() - 1, rest(true));
  }
  _id = 1006;
  _ndxz = true;
  setScores(0);
  if (auto t = text("djs_txt")) t->setText("60");
  if (lamps_) lamps_->gotoAndStop(1);
  for (int k = 0; k < 4; ++k) {
    auto& kid = kids_[k];
    kid.centerX = kCenters[k];
    kid.answer = 0;
    if (!kid.mc) continue;
    kid.mc->gotoAndPlay(1);
    if (auto pz = kid.mc->getChild<rt::MovieClip>("pz_mc"))
      if (auto t = pz->getChild<rt::TextField>("tm_txt")) t->setText("");
    showQuestion(kid, true);
  }
  listenKids(true);
  // On a replay the last round's `_answer` is still here and must be cleared before a new one
  // takes over the same text field.
  dropAnswer();
  if (answerText_) {
    _answer = std::make_unique<Answer>(answerText_, kids_);
    addEvent(answerText_, UIEvent::UPDATESTATE, rt::Listener::of(this, &Game6UI::updateState));
  }
  newCountdown();
  for (const char* b : kSteering)
    if (auto btn = _ui->getChildByName(b)) addEvent(btn, rt::events::kClick, rt::Listener::of(this, &Game6UI::onSteer));
  if (auto s = _loader->getSound("rightSound")) _rightSound = std::make_shared<SoundUnit>(s);
  if (auto s = _loader->getSound("wrongSound")) _wrongSound = std::make_shared<SoundUnit>(s);
  firstRankingPage();
}

void Game6UI::listenKids(bool on) {
  const auto l = rt::Listener::of(this, &Game6UI::upData);
  for (auto& kid : kids_) {
    if (!kid.mc) continue;
    if (on) addEvent(kid.mc, kUpData, l);
    else removeEvent(kid.mc, kUpData, l);
  }
}

// Draws four questions with different results, so the falling number fits exactly one child. The
// state "cheng" allows only multiplication and "chu" only division; otherwise a random value below
// 0.5 rounds to 0 and picks multiplication.
void Game6UI::getTopic() {
  _testArray.clear();
  auto& loop = rt::Loop::current();
  for (auto& kid : kids_) {
    Question q{};
    bool times = false;
    unsigned result = 0;
    // A result already used is drawn again: after 3 x 4, a 2 x 6 would also give 12 and make two
    // children correct.
    do {
      const std::string& st = state();
      times = st == "cheng" ? true : st == "chu" ? false : Util::roundHalfUp(loop.random()) < 1;
      q = times ? Arithmetic::fun3(9, 0) : Arithmetic::fun4(9, 0);
      result = static_cast<unsigned>(std::llround(q[2]));
    } while (std::find(_testArray.begin(), _testArray.end(), result) != _testArray.end());
    _testArray.push_back(result);
    kid.answer = result;
    if (!kid.mc) continue;
    if (auto pz = kid.mc->getChild<rt::MovieClip>("pz_mc"))
      if (auto t = pz->getChild<rt::TextField>("tm_txt"))
        t->setText(whole(q[0]) + (times ? Arithmetic::TIMES : Arithmetic::DIVIDE) + whole(q[1]) + "=?");
  }
  const auto k = static_cast<std::size_t>(Util::roundHalfUp(loop.random() * 3));
  if (_answer) _answer->setText(std::to_string(kids_[k].answer));
}

void Game6UI::AbstractGameStart() {
  getTopic();
  if (_answer) _answer->goPlay();
  if (_time) _time->start();
  if (auto st = GlobalData::mainStage) st->setFocus(nullptr);
}

void Game6UI::onSteer(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
  if (!target || !_answer || playEnded()) return;
  const std::string& n = target->name();
  _answer->onDown(n.substr(0, n.find('_')));
}

// Hides the question of the child that was hit and starts its reaction. The next question is not
// asked here but waits for the script that closes the reaction.
void Game6UI::updateState(rt::Event& e) {
  const auto* landing = e.dataAs<Answer::Landing>();
  if (!landing || !landing->mc) return;
  detachCountdown();
  _fo = landing->mc;
  for (const auto& kid : kids_)
    if (kid.mc == _fo) showQuestion(kid, false);
  if (landing->isRight) {
    if (_rightSound) _rightSound->play();
    _fo->gotoAndPlay(kRightFrame);
    setScores(_scores + 10);
    return;
  }
  if (_wrongSound) _wrongSound->play();
  _fo->gotoAndPlay(kWrongFrame);
  if (!lamps_) return;
  // The lamp clip starts at frame 1 and moves one frame for each wrong landing, so a clip of 6
  // frames would end play at the fifth. Without the clip, wrong landings do not end the game.
  lamps_->gotoAndStop(lamps_->currentFrame() + 1);
  if (lamps_->currentFrame() >= lamps_->totalFrames()) AbstractGameOver();
}

void Game6UI::upData(rt::Event&) {
  attachCountdown();
  getTopic();
  if (_answer) _answer->newPlay();
  // If the game was suspended during the reaction, the timer is stopped and the question stays
  // hidden until AbstractGameContinue shows it.
  if (_time && _time->running())
    for (const auto& kid : kids_)
      if (kid.mc == _fo) showQuestion(kid, true);
}

void Game6UI::AbstractGameSuspend() {
  for (const auto& kid : kids_) showQuestion(kid, false);
  if (_answer) _answer->stopMovement();
  if (_time) _time->stop();
}

// A child still reacting is at frame 30 or later; its question stays hidden until upData brings it
// back.
void Game6UI::AbstractGameContinue() {
  for (const auto& kid : kids_)
    if (kid.mc && kid.mc->currentFrame() < kRightFrame) showQuestion(kid, true);
  if (_answer) _answer->startMovement();
  if (_time) _time->start();
  if (auto st = GlobalData::mainStage) st->setFocus(nullptr);
}

void Game6UI::AbstractGameAgain() {
  if (_rightSound) _rightSound->stop();
  if (_wrongSound) _wrongSound->stop();
  AbstractGameInit();
  AbstractGameStart();
}

// A last wrong landing leads here with its reaction still playing. Removing the "upData" listeners
// keeps that reaction's end from starting another question.
void Game6UI::AbstractGameOver() {
  if (_time) _time->stop();
  for (const auto& kid : kids_) showQuestion(kid, false);
  listenKids(false);
  detachCountdown();
  if (_answer) _answer->clear();
  fasong();
}

void Game6UI::dropAnswer() {
  if (answerText_) removeEvent(answerText_, UIEvent::UPDATESTATE, rt::Listener::of(this, &Game6UI::updateState));
  if (_answer) _answer->clear();
  _answer.reset();
}

// These positions must match the ones given to addScript in AbstractGameInit, or a script stays
// behind on the clip.
void Game6UI::removeKidScripts() {
  for (auto& kid : kids_)
    if (kid.mc) removeScript(kid.mc, {kIdleLast - 1, kRightLast - 1, kid.mc->totalFrames() - 1});
}

void Game6UI::AbstractGameCleared() {
  Util::stopAllSound();
  if (_answer) _answer->clear();
  listenKids(false);
}

void Game6UI::modExit(rt::Event& e) {
  removeKidScripts();
  listenKids(false);
  dropAnswer();
  _testArray.clear();
  AbstractGame::modExit(e);
}
