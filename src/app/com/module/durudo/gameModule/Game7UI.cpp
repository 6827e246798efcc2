/*
 * Compares a typed number with the answers of the falling bubbles. AbstractGameInit resets the
 * screen and AbstractGameStart fills `_bubbles`; after that onDown handles a submitted entry and
 * onMiss a bubble that got through. A tap on the entry field links it to the keypad, whose cursor
 * events then move the cursor clip. The keypad's art can arrive before or after play starts, and
 * `playing_` tells onKeypadShown which of the two happened.
 */
#include "com/module/durudo/gameModule/Game7UI.hpp"

#include <algorithm>
#include <cstdlib>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/Keyboard_ui.hpp"
#include "com/module/durudo/gameModule/Bubble.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/art/class_space.hpp"
#include "rt/core/timer.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"

Game7UI::Game7UI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGame(std::move(lastUI)) {}

Game7UI::~Game7UI() {
  for (auto& b : _bubbles) b->clear();
}

void Game7UI::AbstractAdd() {
  const std::string lib = Mark::PNAME_LIB + "/mp3/gameModule/game7/";
  _loader->add(GlobalData::tempModule2 + "/gameModule/game7.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载小游戏界面..");
  _loader->add(lib + "bgm.mp3", ResourceLoader::options(GAMEBACK_SOUND), "正在加载背景音乐..");
  _loader->add(Mark::PNAME_LIB + "/mp3/time.mp3", ResourceLoader::options(TIME_SOUND), "正在加载游戏音效..");
  _loader->add(lib + "right.mp3", ResourceLoader::options("rightSound"), "正在加载游戏音效..");
  _loader->add(lib + "wrong.mp3", ResourceLoader::options("wrongSound"), "正在加载游戏音效..");
}

std::shared_ptr<rt::MovieClip> Game7UI::getBub(const rt::DisplayObject* from) {
  return std::dynamic_pointer_cast<rt::MovieClip>(rt::ClassSpace::application().createFor("Bub", from));
}

std::shared_ptr<rt::TextField> Game7UI::entry() const {
  auto box = clip("srk_mc");
  return box ? box->getChild<rt::TextField>("wb_txt") : nullptr;
}

// Runs again on a replay, so the keypad is built only if there is none, while score, bubbles,
// entry and lamps start afresh.
void Game7UI::AbstractGameInit() {
  cursor_ = _ui->getChildByName("cursor_mc");
  // Parked left of the stage until it is placed, and closed to the mouse so that it does not catch
  // taps.
  if (cursor_) cursor_->setX(-20);
  if (auto c = std::dynamic_pointer_cast<rt::InteractiveObject>(cursor_)) c->setMouseEnabled(false);
  lamps_ = clip("deng_mc");
  if (!keyboard_ui) {
    keyboard_ui = rt::make<Keyboard_ui>();
    addEvent(keyboard_ui->asModule(), UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &Game7UI::onKeypadShown));
    addEvent(keyboard_ui->asModule(), Keyboard_ui::CURSOR_UPDATE, rt::Listener::of(this, &Game7UI::onCursor));
  }
  _id = 1007;
  _ndxz = true;
  setScores(0);
  dropBubbles();
  if (auto t = text("djs_txt")) t->setText("100");
  if (auto t = entry()) {
    t->setText("");
    t->setRestrict("0-9");
  }
  if (lamps_) lamps_->gotoAndStop(1);
  newCountdown();
  if (auto s = _loader->getSound("rightSound")) _rightSound = std::make_shared<SoundUnit>(s);
  if (auto s = _loader->getSound("wrongSound")) _wrongSound = std::make_shared<SoundUnit>(s);
  if (auto t = entry()) addEvent(t, rt::events::kClick, rt::Listener::of(this, &Game7UI::onEntryTap));
  if (auto b = _ui->getChildByName("btn")) addEvent(b, rt::events::kClick, rt::Listener::of(this, &Game7UI::onDown));
  firstRankingPage();
}

void Game7UI::onKeypadShown(rt::Event&) {
  // The keypad puts itself on the root container when its art first arrives; it belongs in the
  // game. Once only: it reports again each time it reaches the stage, inside the game too.
  removeEvent(keyboard_ui->asModule(), UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &Game7UI::onKeypadShown));
  auto pad = keyboard_ui->ui();
  if (!pad || pad->parent() == _ui.get()) return;
  if (pad->parent()) pad->parent()->removeChild(pad.get());
  // Before play the art is only taken off its old parent; AbstractGameStart places it later.
  if (playing_) placeKeypad();
}

// With no bubbles the keypad goes on top. Otherwise it takes the first bubble's index and pushes
// them up: with bubbles at 5 to 14, the keypad lands at 5 and they move to 6 to 15.
void Game7UI::placeKeypad() {
  auto pad = keyboard_ui ? keyboard_ui->ui() : nullptr;
  if (!pad || !_ui) return;
  pad->setX(kKeypadX);
  pad->setY(kKeypadY);
  // Below the bubbles, which fall over it and let the taps through.
  int at = _ui->numChildren();
  if (pad->parent() == _ui.get()) return;
  if (!_bubbles.empty() && _bubbles.front()->parent() == _ui.get()) at = _ui->getChildIndex(_bubbles.front().get());
  _ui->addChildAt(pad, at);
}

void Game7UI::AbstractGameStart() {
  playing_ = true;
  // Comes before the loop, so the bubbles added there end up above the keypad.
  placeKeypad();
  // This value is class-wide, so it is set before the first bubble of the round is built.
  Bubble::getState = state();
  for (std::size_t k = 0; k < kBubbles; ++k) {
    auto bub = getBub(_ui.get());
    if (!bub) break;
    auto b = rt::make<Bubble>(bub);
    addEvent(b, UIEvent::ANSWER_WRONG, rt::Listener::of(this, &Game7UI::onMiss));
    b->startMovement();
    _ui->addChild(b);
    _bubbles.push_back(b);
  }
  if (_time) _time->start();
  if (auto st = GlobalData::mainStage) st->setFocus(nullptr);
}

// Every visible bubble with the typed answer that has not burst scores a point, so 12 typed over
// two such bubbles gives 2. A number that matches nothing costs nothing, and the field is emptied
// either way.
void Game7UI::onDown(rt::Event&) {
  if (cursor_) {
    cursor_->setX(kCursorRestX);
    cursor_->setY(kCursorRestY);
  }
  auto field = entry();
  if (!field || playEnded()) return;
  const std::string typed = field->text();
  // The keypad also has letter and point keys: an entry that is no whole number matches nothing
  // (read as a number it would be 0 and burst the bubbles whose answer is 0).
  const bool whole = !typed.empty() && typed.size() <= 9 &&
                     std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (whole) {
    // At most nine digits get here, so the largest value, 999999999, fits even a 32-bit unsigned
    // long. An entry of "007" reads as 7.
    const unsigned long n = std::strtoul(typed.c_str(), nullptr, 10);
    for (auto& b : _bubbles) {
      if (!b->vis() || b->burst() || b->answer() != n) continue;
      b->explosion();
      if (_rightSound) _rightSound->play();
      setScores(_scores + 1);
    }
  }
  field->setText("");
}

// Moves the lamp clip on by one frame and ends play at its last one. The playEnded test keeps a
// late report from adding a sound or a lamp.
void Game7UI::onMiss(rt::Event&) {
  if (playEnded()) return;
  if (_wrongSound) _wrongSound->play();
  if (!lamps_) return;
  lamps_->gotoAndStop(lamps_->currentFrame() + 1);
  if (lamps_->currentFrame() >= lamps_->totalFrames()) AbstractGameOver();
}

// Makes this field the one the keypad works on, and puts the cursor 10 points past the measured
// text, converted from the field's parent to global coordinates.
void Game7UI::onEntryTap(rt::Event& e) {
  e.stopPropagation();
  auto field = entry();
  if (!field || !keyboard_ui) return;
  keyboard_ui->currentText = field;
  if (!cursor_) return;
  const rt::Point at = field->parent()->localToGlobal({field->x() + field->textWidth() + 10, field->y() + 3});
  cursor_->setX(at.x);
  cursor_->setY(at.y);
}

// Counts a fixed 26 for each character: three digits put the cursor 26 x 3 + 2 = 80 right of the
// field's left edge. The height is left as it was.
void Game7UI::onCursor(rt::Event&) {
  auto field = entry();
  if (!field || !cursor_) return;
  // Digits only: one byte a character.
  const double chars = static_cast<double>(field->text().size());
  cursor_->setX(field->parent()->localToGlobal({field->x() + kCharWidth * chars + 2, 0}).x);
}

void Game7UI::AbstractGameSuspend() {
  for (auto& b : _bubbles) b->stopMovement();
  if (_time) _time->stop();
}

void Game7UI::AbstractGameContinue() {
  for (auto& b : _bubbles) b->startMovement();
  if (_time) _time->start();
  if (auto st = GlobalData::mainStage) st->setFocus(nullptr);
}

void Game7UI::AbstractGameAgain() {
  AbstractGameInit();
  AbstractGameStart();
}

// Also runs with no bubbles, as on the first AbstractGameInit. The listener is removed first, so a
// bubble being cleared cannot count as a miss.
void Game7UI::dropBubbles() {
  for (auto& b : _bubbles) {
    removeEvent(b, UIEvent::ANSWER_WRONG, rt::Listener::of(this, &Game7UI::onMiss));
    b->clear();
    if (b->parent()) b->parent()->removeChild(b.get());
  }
  _bubbles.clear();
}

// The keypad is left in place, because a replay uses it again.
void Game7UI::AbstractGameOver() {
  if (_time) _time->stop();
  dropBubbles();
  detachCountdown();
  fasong();
}

// A second call finds no keypad and stops early, so AbstractGameCleared and modExit can both come
// here. The art is taken off its parent explicitly because placeKeypad moved it into the game
// clip.
void Game7UI::closeKeypad() {
  playing_ = false;
  if (!keyboard_ui) return;
  removeEvent(keyboard_ui->asModule(), UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &Game7UI::onKeypadShown));
  removeEvent(keyboard_ui->asModule(), Keyboard_ui::CURSOR_UPDATE, rt::Listener::of(this, &Game7UI::onCursor));
  if (auto pad = keyboard_ui->ui(); pad && pad->parent()) pad->parent()->removeChild(pad.get());
  keyboard_ui->exit();
  keyboard_ui.reset();
}

void Game7UI::AbstractGameCleared() {
  Util::stopAllSound();
  dropBubbles();
  closeKeypad();
}

void Game7UI::modExit(rt::Event& e) {
  dropBubbles();
  closeKeypad();
  AbstractGame::modExit(e);
}
