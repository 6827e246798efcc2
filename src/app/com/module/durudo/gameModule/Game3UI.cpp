/*
 * Plays rounds in which the sum of the shown items has to be typed. drawItems() picks the items'
 * frames and builds the sum in _rightAnswer; onKey() gathers digits in _currentAnswer and compares
 * the two on confirmation. A right answer leads straight to a new draw, a wrong one to miss(),
 * where the lamp clip doubles as the count of mistakes. AbstractGameInit looks up the clips and
 * resets the counters, so it has to run before AbstractGameStart, on a replay too.
 */
#include "com/module/durudo/gameModule/Game3UI.hpp"

#include <cstdlib>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"
#include "rt/core/timer.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

namespace {
constexpr int kCharacterLast = 26;

// Reads the number at the start of the frame label: "12" gives 12, and a label without one gives
// 0, so such a frame adds nothing to the sum.
unsigned labelValue(const rt::MovieClip& mc) {
  const std::string label = mc.currentFrameLabel();
  char* end = nullptr;
  const unsigned long v = std::strtoul(label.c_str(), &end, 10);
  return end == label.c_str() ? 0 : static_cast<unsigned>(v);
}
}  // namespace

Game3UI::Game3UI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGame(std::move(lastUI)) {}

void Game3UI::AbstractAdd() {
  const std::string lib = Mark::PNAME_LIB + "/mp3/gameModule/game3/";
  _loader->add(GlobalData::tempModule2 + "/gameModule/game3.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载小游戏界面..");
  _loader->add(lib + "bgm.mp3", ResourceLoader::options(GAMEBACK_SOUND), "正在加载背景音乐..");
  _loader->add(Mark::PNAME_LIB + "/mp3/time.mp3", ResourceLoader::options(TIME_SOUND), "正在加载游戏音效..");
  _loader->add(lib + "right.mp3", ResourceLoader::options("rightSound"), "正在加载游戏音效..");
  _loader->add(lib + "wrong.mp3", ResourceLoader::options("wrongSound"), "正在加载游戏音效..");
  _loader->add(lib + "click.mp3", ResourceLoader::options("clickSound"), "正在加载游戏音效..");
}

std::shared_ptr<rt::MovieClip> Game3UI::item(unsigned k) const { return clip("w" + std::to_string(k) + "_mc"); }

void Game3UI::AbstractGameInit() {
  boy_ = clip("boy_mc");
  dc_ = clip("dc_mc");
  lamps_ = clip("deng_mc");
  jsq_ = clip("jsq_mc");
  for (unsigned k = 1; k <= _totalNum; ++k)
    if (auto w = item(k)) w->gotoAndStop(1);
  auto rest = [](const std::shared_ptr<rt::MovieClip>& c) {
    return [w = std::weak_ptr<rt::MovieClip>(c)] {
      if (auto m = w.lock()) m->gotoAndStop(1);
    };
  };
  // Script indices count from 0, so kCharacterLast - 1 is frame 26; reaching it sends the clip
  // back to frame 1. The scripts hold their clip weakly, since an owning pointer would make the
  // clip keep itself alive.
  if (boy_) addScript(boy_, 0, rest(boy_), kCharacterLast - 1, rest(boy_));
  if (dc_)
    addScript(dc_, 0, [w = std::weak_ptr<rt::MovieClip>(dc_)] {
      if (auto m = w.lock()) m->stop();
    }, kCharacterLast - 1, rest(dc_));
  _id = 1003;
  _ndxz = false;
  setScores(0);
  for (auto& c : {lamps_, boy_, dc_})
    if (c) c->gotoAndStop(1);
  if (auto t = text("djs_txt")) t->setText("60");
  if (auto t = text("xs_txt")) t->setText("0");
  _rightAnswer = 0;
  _currentAnswer = 0;
  _currentNum = 2;
  newCountdown();
  if (auto s = _loader->getSound("rightSound")) _rightSound = std::make_shared<SoundUnit>(s);
  if (auto s = _loader->getSound("wrongSound")) _wrongSound = std::make_shared<SoundUnit>(s);
  if (auto s = _loader->getSound("clickSound")) _clickSound = std::make_shared<SoundUnit>(s);
  for (unsigned k = 3; k <= _totalNum; ++k)
    if (auto w = item(k)) w->setVisible(false);
  firstRankingPage();
}

// Adds to _rightAnswer rather than setting it, so the sum must be zeroed beforehand, as
// AbstractGameInit and the right-answer branch of onKey do.
void Game3UI::drawItems() {
  for (unsigned k = 1; k <= _currentNum; ++k) {
    auto w = item(k);
    if (!w) continue;
    const int frames = w->totalFrames();
    // The result lies between 1 and frames, with both ends half as likely as the rest: with 10
    // frames, a random value of 0.5 gives 5.5 and so frame 6. The label is read after this move,
    // as it belongs to the current frame.
    w->gotoAndStop(static_cast<int>(Util::roundHalfUp(rt::Loop::current().random() * (frames - 1) + 1)));
    w->setVisible(true);
    _rightAnswer += labelValue(*w);
  }
}

void Game3UI::showItems(bool on) {
  for (unsigned k = 1; k <= _currentNum; ++k)
    if (auto w = item(k)) w->setVisible(on);
}

void Game3UI::typed(unsigned v) {
  _currentAnswer = v;
  if (auto t = text("xs_txt")) t->setText(std::to_string(v));
}

void Game3UI::AbstractGameStart() {
  drawItems();
  if (jsq_) addEvent(jsq_, rt::events::kClick, rt::Listener::of(this, &Game3UI::onKey));
  if (_time) _time->start();
}

void Game3UI::onKey(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  // The listener is on the whole keypad, so taps on anything in it that is not a button end here.
  if (!target || target->kind() != rt::NodeKind::Button) return;
  if (_clickSound) _clickSound->play();
  const std::string& n = target->name();
  if (n == "cancel_btn") {
    typed(0);
  } else if (n == "determine_btn") {
    if (_rightSound) _rightSound->stop();
    if (_wrongSound) _wrongSound->stop();
    if (_currentAnswer == _rightAnswer) {
      if (boy_) boy_->gotoAndPlay("Right");
      if (dc_) dc_->gotoAndPlay("Right");
      if (_rightSound) _rightSound->play();
      // The score needs the old sum, so it is added before _rightAnswer is zeroed for the next
      // draw. With items 4 and 7 the score rises by 11, and three items are drawn next.
      setScores(_scores + _rightAnswer);
      _rightAnswer = 0;
      if (_currentNum < _totalNum) ++_currentNum;
      drawItems();
    } else {
      if (boy_) boy_->gotoAndPlay("Wrong");
      if (dc_) dc_->gotoAndPlay("Wrong");
      if (_wrongSound) _wrongSound->play();
      miss();
    }
    typed(0);
  } else if (n.size() >= 2 && n[1] >= '0' && n[1] <= '9') {
    // Digits come in from the right: 4 then 2 gives 4, then 4 * 10 + 2 = 42. A digit that would
    // pass kLargestTyped is dropped, so 100000 followed by 5 stays 100000.
    const unsigned long long v = _currentAnswer * 10ull + static_cast<unsigned>(n[1] - '0');
    typed(v <= kLargestTyped ? static_cast<unsigned>(v) : _currentAnswer);
  }
}

void Game3UI::miss() {
  if (!lamps_) return;
  // Play ends on reaching the clip's last frame, so n frames allow n - 2 misses and the next one
  // ends it.
  lamps_->gotoAndStop(lamps_->currentFrame() + 1);
  if (lamps_->currentFrame() < lamps_->totalFrames()) return;
  if (_time) _time->stop();
  AbstractGameOver();
}

void Game3UI::AbstractGameSuspend() {
  showItems(false);
  if (jsq_) removeEvent(jsq_, rt::events::kClick, rt::Listener::of(this, &Game3UI::onKey));
  if (_time) _time->stop();
}

void Game3UI::AbstractGameContinue() {
  showItems(true);
  if (jsq_) addEvent(jsq_, rt::events::kClick, rt::Listener::of(this, &Game3UI::onKey));
  if (_time) _time->start();
}

void Game3UI::AbstractGameAgain() {
  AbstractGameInit();
  AbstractGameStart();
}

void Game3UI::AbstractGameOver() {
  if (_time) _time->stop();
  detachCountdown();
  // The keypad then does nothing until AbstractGameStart adds the listener again.
  if (jsq_) removeEvent(jsq_, rt::events::kClick, rt::Listener::of(this, &Game3UI::onKey));
  fasong();
}

void Game3UI::removeCharacterScripts() {
  // The indices have to match those added in AbstractGameInit.
  if (boy_) removeScript(boy_, {0, kCharacterLast - 1});
  if (dc_) removeScript(dc_, {0, kCharacterLast - 1});
}

void Game3UI::AbstractGameCleared() {
  Util::stopAllSound();
  removeCharacterScripts();
}

void Game3UI::modExit(rt::Event& e) {
  removeCharacterScripts();
  AbstractGame::modExit(e);
}
