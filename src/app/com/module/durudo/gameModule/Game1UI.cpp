/*
 * Runs a quiz in which the player picks the operator that makes two numbers give the shown result.
 * AbstractGameInit prepares the screen, AbstractGameStart asks the first question, and from then
 * on the mascot sets the pace: onKey judges a key and plays a right or wrong animation, whose last
 * frame sends kNext, and onNext asks again. The keypad's click listener is attached only while a
 * question awaits its answer. Separately, keypadPointer turns the buttons off outside play and
 * during a pause.
 */
#include "com/module/durudo/gameModule/Game1UI.hpp"

#include <cmath>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/utility/Arithmetic.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"
#include "rt/core/timer.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

namespace {
// The order matters: a key's index plus 2 is its frame in the operator slot.
constexpr const char* kKeys[] = {"jia_btn", "jian_btn", "cheng_btn", "chu_btn"};
constexpr const char* kNext = "0x0002";

// Operator slot frames: 2 plus, 3 minus, 4 times, 5 divide.
int slotFrame(const std::string& key) {
  for (int k = 0; k < 4; ++k)
    if (key == kKeys[k]) return k + 2;
  // Frame 1 is the slot before an answer, and onKey also reads this value as "not an operator
  // key".
  return 1;
}

std::string whole(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

rt::net::ItemOptions item(const std::string& id) { return ResourceLoader::options(id); }
}  // namespace

Game1UI::Game1UI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGame(std::move(lastUI)) {}

void Game1UI::AbstractAdd() {
  const std::string lib = Mark::PNAME_LIB + "/mp3/gameModule/game1/";
  _loader->add(GlobalData::tempModule2 + "/gameModule/game1.art", item(Mark::UI_ID), "正在加载小游戏界面..");
  _loader->add(lib + "bgm.mp3", item(GAMEBACK_SOUND), "正在加载背景音乐..");
  _loader->add(Mark::PNAME_LIB + "/mp3/time.mp3", item(TIME_SOUND), "正在加载游戏音效..");
  _loader->add(lib + "right.mp3", item("rightSound"), "正在加载游戏音效..");
  _loader->add(lib + "wrong.mp3", item("wrongSound"), "正在加载游戏音效..");
}

// The first entry is the operator the question was built with, which onKey shows after a wrong
// answer. The inverse operator is added when it gives the same result: 5 times 1 and 5 divided by
// 1 are both 5, and 7 plus 0 and 7 minus 0 are both 7.
std::vector<std::string> Game1UI::accepted(int kind, double a, double b, double result) {
  switch (kind) {
    case 1:
      // The zero test comes first, so a question such as 4 times 0 does not divide by zero.
      if (b != 0 && a / b == result) return {"cheng_btn", "chu_btn"};
      return {"cheng_btn"};
    case 2:
      if (a - b == result) return {"jia_btn", "jian_btn"};
      return {"jia_btn"};
    case 3:
      if (a + b == result) return {"jian_btn", "jia_btn"};
      return {"jian_btn"};
    default:
      if (a * b == result) return {"chu_btn", "cheng_btn"};
      return {"chu_btn"};
  }
}

void Game1UI::AbstractGameInit() {
  mascot_ = clip("mascot");
  jsq_ = clip("jsq_mc");
  fh_ = clip("fh_mc");
  if (mascot_) addScript(mascot_, kIdleLast - 1, [this] { mascot_->gotoAndStop(1); });
  _id = 1001;
  _ndxz = false;
  setScores(0);
  if (auto t = text("djs_txt")) t->setText("60");
  for (const char* n : {"num1_txt", "num2_txt", "num3_txt"})
    if (auto t = text(n)) t->setText("");
  if (fh_) fh_->gotoAndStop(1);
  if (mascot_) mascot_->gotoAndPlay(1);
  keypadPointer(false);
  // While this list is empty, onKey ignores every key, so nothing can be judged before the first
  // question.
  _rightButton.clear();
  newCountdown();
  if (auto s = _loader->getSound("rightSound")) _rightSound = std::make_shared<SoundUnit>(s);
  if (auto s = _loader->getSound("wrongSound")) _wrongSound = std::make_shared<SoundUnit>(s);
  if (mascot_) {
    addEvent(mascot_, kNext, rt::Listener::of(this, &Game1UI::onNext));
    auto report = [this] {
      // The event goes out first, so onNext has put up the new question by the time the mascot
      // returns to its idle play.
      rt::Event e(kNext);
      mascot_->dispatchEvent(e);
      mascot_->gotoAndPlay(1);
    };
    addScript(mascot_, kRightLast - 1, report, kWrongLast - 1, report);
  }
  firstRankingPage();
}

void Game1UI::keypadPointer(bool on) {
  if (!jsq_) return;
  for (const char* n : kKeys)
    if (auto b = std::dynamic_pointer_cast<rt::InteractiveObject>(jsq_->getChildByName(n))) b->setMouseEnabled(on);
}

void Game1UI::question() {
  // The value runs from 0.5 to just under 4.4, so rounding gives 1 to 4 and never 0 or 5. Kinds 1
  // to 3 each cover a full unit and kind 4 only 0.9, which makes it slightly rarer.
  const int kind = static_cast<int>(Util::roundHalfUp(rt::Loop::current().random() * 3.9 + 0.5));
  Question q;
  switch (kind) {
    case 1: q = Arithmetic::fun3(9); break;
    case 2: q = Arithmetic::fun1(50); break;
    case 3: q = Arithmetic::fun2(50); break;
    default: q = Arithmetic::fun4(9); break;
  }
  // accepted must read kind the same way as the switch above: 1 times, 2 plus, 3 minus, otherwise
  // divide.
  _rightButton = accepted(kind, q[0], q[1], q[2]);
  if (auto t = text("num1_txt")) t->setText(whole(q[0]));
  if (auto t = text("num2_txt")) t->setText(whole(q[1]));
  if (auto t = text("num3_txt")) t->setText(whole(q[2]));
  if (fh_) fh_->gotoAndStop(1);
}

void Game1UI::AbstractGameStart() {
  keypadPointer(true);
  question();
  // One listener on the keypad serves all four buttons, and the event's target tells which was
  // clicked.
  if (jsq_) addEvent(jsq_, rt::events::kClick, rt::Listener::of(this, &Game1UI::onKey));
  if (_time) _time->start();
}

void Game1UI::onKey(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  // Clicks on other parts of the keypad end here and leave the question open.
  if (!target || slotFrame(target->name()) == 1 || _rightButton.empty()) return;
  const std::string key = target->name();
  // Taking the listener off allows one answer per question; onNext puts it back.
  removeEvent(jsq_, rt::events::kClick, rt::Listener::of(this, &Game1UI::onKey));
  bool right = false;
  for (const auto& b : _rightButton) right = right || b == key;
  if (right) {
    if (_rightSound) _rightSound->play();
    setScores(_scores + 1);
    if (fh_) fh_->gotoAndStop(slotFrame(key));
    if (mascot_) mascot_->gotoAndPlay(kRightFirst);
    // Only a right answer detaches the countdown, and onNext attaches it again with the next
    // question.
    detachCountdown();
  } else {
    if (_wrongSound) _wrongSound->play();
    // After a mistake the slot shows the correct operator, not the one pressed.
    if (fh_) fh_->gotoAndStop(slotFrame(_rightButton.front()));
    if (mascot_) mascot_->gotoAndPlay(kWrongFirst);
  }
}

void Game1UI::onNext(rt::Event&) {
  question();
  if (jsq_) addEvent(jsq_, rt::events::kClick, rt::Listener::of(this, &Game1UI::onKey));
  // A question that comes after the end of play shows, but the keys stay off and nothing counts.
  if (!playEnded()) attachCountdown();
}

void Game1UI::AbstractGameSuspend() {
  if (_rightSound) _rightSound->stop();
  if (_wrongSound) _wrongSound->stop();
  if (_time) _time->stop();
  keypadPointer(false);
  // Halting the mascot also holds back the next question, because its animation has to finish
  // first.
  if (mascot_) mascot_->stop();
}

void Game1UI::AbstractGameContinue() {
  if (_time) _time->start();
  keypadPointer(true);
  // The mascot rests on frame 1 after its idle play; anywhere else its timeline goes on.
  if (mascot_ && mascot_->currentFrame() != 1) mascot_->play();
}

void Game1UI::AbstractGameAgain() {
  if (_rightSound) _rightSound->stop();
  if (_wrongSound) _wrongSound->stop();
  // Init has to run before Start, since it clears the score, the slot and the accepted keys that
  // the first question then fills.
  AbstractGameInit();
  AbstractGameStart();
}

void Game1UI::AbstractGameOver() {
  if (_time) _time->stop();
  keypadPointer(false);
  fasong();
}

void Game1UI::removeMascotScripts() {
  // The idle script captures this object, so it is taken off the clip on both ways out,
  // AbstractGameCleared and modExit.
  if (mascot_) removeScript(mascot_, {kIdleLast - 1});
}

void Game1UI::AbstractGameCleared() {
  Util::stopAllSound();
  removeMascotScripts();
}

void Game1UI::modExit(rt::Event& e) {
  // The script goes first, while mascot_ is still held and before the base class carries out the
  // exit.
  removeMascotScripts();
  AbstractGame::modExit(e);
}
