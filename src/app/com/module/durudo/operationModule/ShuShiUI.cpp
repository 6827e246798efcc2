/*
 * Runs the column-arithmetic screen: a setup panel where an operation is picked, then a problem
 * panel that takes its place. An operation click goes through start(), which configures the static
 * VerticalController, and showProblem() displays the clip it returns. Clicking a box hands it to
 * the keypad; judge() then checks the answer and plays a labelled run of the mark clip, whose end
 * event brings a new problem or another try. The controller must be cleared before each new
 * problem is shown.
 */
#include "com/module/durudo/operationModule/ShuShiUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/Keyboard_ui.hpp"
#include "com/module/durudo/operationModule/Menu.hpp"
#include "com/module/durudo/operationModule/OperationType.hpp"
#include "com/module/durudo/operationModule/TextBox.hpp"
#include "com/module/durudo/operationModule/VerticalController.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/timer.hpp"
#include "rt/display/display_events.hpp"

namespace {
constexpr double kTextSize = 35, kSpacing = 20;
// Last frames of the right and wrong runs, counted from 1; addScript() counts from 0, so 37 is
// passed as 36.
constexpr int kMarkRightEnd = 37, kMarkWrongEnd = 68;
constexpr const char* kRight = "right";
constexpr const char* kWrong = "wrong";
// Where the keypad stands: the lower left, beside the problem area.
constexpr double kKeypadX = 16, kKeypadY = 396;
const std::pair<const char*, double> kRanges[] = {
    {"20以内", 20}, {"50以内", 50}, {"100以内", 100}, {"1000以内", 1000}, {"10000以内", 10000}};
}  // namespace

ShuShiUI::ShuShiUI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGUI(std::move(lastUI)) {}

ShuShiUI::~ShuShiUI() {
  if (clock_) clock_->stop();
}

// Needs the exact label, so "100以内" gives 100 and an unknown text gives 0.
double ShuShiUI::rangeValue(const std::string& text) {
  for (const auto& [t, v] : kRanges)
    if (text == t) return v;
  return 0;
}

void ShuShiUI::AbstractAdd() {
  _loader->add(GlobalData::tempModule2 + "/operationModule/shushi.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载竖式运算界面..");
  _loader->add(Mark::PNAME_LIB + "/mp3/right.mp3", ResourceLoader::options("rightSound"), "正在加载音效..");
  _loader->add(Mark::PNAME_LIB + "/mp3/wrong.mp3", ResourceLoader::options("wrongSound"), "正在加载音效..");
}

std::shared_ptr<rt::MovieClip> ShuShiUI::game(const std::string& name) const {
  return game_ ? game_->getChild<rt::MovieClip>(name) : nullptr;
}

void ShuShiUI::AbstractControl() {
  hideCaret();
  keypad_ = rt::make<Keyboard_ui>();
  keypad_->addEventListener(UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &ShuShiUI::onKeypadShown));
  keypad_->addEventListener(Keyboard_ui::CURSOR_UPDATE, rt::Listener::of(this, &ShuShiUI::onCursorUpdate));

  setup_ = _ui->getChild<rt::MovieClip>("xx_mc");
  game_ = _ui->getChild<rt::MovieClip>("game_mc");
  if (setup_) {
    jiaNum_ = std::make_shared<Menu>(setup_->getChild<rt::MovieClip>("jiaNum"),
                                     Menu::Contents{"3", {"3", "4", "5", "6", "7", "8", "9"}});
    std::vector<std::string> ranges;
    for (const auto& r : kRanges) ranges.push_back(r.first);
    maxNum_ = std::make_shared<Menu>(setup_->getChild<rt::MovieClip>("maxNum"), Menu::Contents{"20以内", ranges});
  }
  mark_ = game("dc_mc");
  figure_ = game("ren_mc");
  if (mark_) {
    mark_->gotoAndStop(1);
    // The scripts act on the clip itself, so they take a plain pointer; a shared one could make
    // the clip keep itself alive.
    auto* m = mark_.get();
    addScript(
        mark_, 0,
        [m] {
          m->stop();
          m->setMouseEnabled(false);
          m->setMouseChildren(false);
        },
        kMarkRightEnd - 1,
        [m] {
          // Holds the clip across the dispatch, because it is still used after the listeners have
          // run.
          auto keep = m->self();
          m->dispatchEvent(UIEvent(kRight));
          m->gotoAndStop(1);
        },
        kMarkWrongEnd - 1, [m] { m->dispatchEvent(UIEvent(kWrong)); });
    addEvent(mark_, kRight, rt::Listener::of(this, &ShuShiUI::onMarkRight));
    addEvent(mark_, kWrong, rt::Listener::of(this, &ShuShiUI::onMarkWrong));
  }
  if (figure_) {
    figure_->gotoAndStop(1);
    auto* f = figure_.get();
    // This rewinds the figure at the end of the right run only; after a wrong answer
    // resetFeedback() does it.
    addScript(figure_, 0, [f] { f->stop(); }, kMarkRightEnd - 1, [f] { f->gotoAndStop(1); });
  }
  // The problem panel stays off the display until showProblem() puts it in for the first problem.
  if (game_ && game_->parent()) game_->parent()->removeChild(game_.get());
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &ShuShiUI::onClick));
  clock_ = std::make_shared<rt::Timer>(1000);
  addEvent(clock_, "timer", rt::Listener::of(this, &ShuShiUI::onTick));
}

// Runs once. The pad is taken off wherever it put itself and placed here, and the next click on
// the screen adds it through onClick().
void ShuShiUI::onKeypadShown(rt::Event&) {
  keypad_->removeEventListener(UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &ShuShiUI::onKeypadShown));
  if (auto pad = keypad_->ui()) {
    if (pad->parent()) pad->parent()->removeChild(pad.get());
    pad->setX(kKeypadX);
    pad->setY(kKeypadY);
  }
  keypadLoaded_ = true;
}

void ShuShiUI::hideCaret() {
  // The caret is parked left of the origin rather than hidden; onTxtClick() brings it back by
  // moving it.
  if (auto caret = _ui ? _ui->getChildByName("cursor_mc") : nullptr) caret->setX(-20);
}

void ShuShiUI::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string name = target->name();
  auto keep = keepAlive();
  if (keypad_) keypad_->currentText.reset();
  hideCaret();
  // The menus are read only while the setup panel is up, so later clicks keep the chosen range and
  // count. A count that does not parse falls back to 3, the menu's first value.
  if (setup_ && setup_->parent()) {
    max_ = rangeValue(maxNum_ ? maxNum_->text() : "");
    try {
      addends_ = jiaNum_ ? std::stoi(jiaNum_->text()) : 3;
    } catch (const std::exception&) {
      addends_ = 3;
    }
  }
  if (name == "jia_btn") {
    start(OperationType::TYPE_JIA, 2);
  } else if (name == "lianjia_btn") {
    // Running addition alone uses the chosen count; the other operations take two terms.
    start(OperationType::TYPE_JIA, addends_);
  } else if (name == "jian_btn") {
    start(OperationType::TYPE_JIAN, 2);
  } else if (name == "cheng_btn") {
    start(OperationType::TYPE_CHENG, 2);
  } else if (name == "chu_btn") {
    start(OperationType::TYPE_CHU, 2);
  } else if (name == "ok_btn") {
    // judge() takes the mouse off this button while the mark plays, and this test keeps one answer
    // from being counted twice.
    if (auto* ok = dynamic_cast<rt::InteractiveObject*>(target); ok && ok->mouseEnabled()) judge();
  } else if (name == "next_btn") {
    if (started_) {
      VerticalController::cleared();
      showProblem();
      resetFeedback();
    }
  } else if (name == "exit_btn") {
    // The frame scripts and shared resources go before the screen itself, and the return skips
    // putting the keypad back on a screen that is closing.
    if (mark_) removeScript(mark_, {0, kMarkRightEnd - 1, kMarkWrongEnd - 1});
    if (figure_) removeScript(figure_, {0, kMarkRightEnd - 1});
    release();
    if (keypad_) keypad_->exit();
    exit();
    return;
  }
  // Adding the pad again on each click keeps it above panels added since.
  if (keypadLoaded_ && keypad_ && keypad_->ui() && _ui) _ui->addChild(keypad_->ui());
}

void ShuShiUI::start(const std::string& type, int addends) {
  // Clears the old problem before the new settings go in; showProblem() then builds from those
  // settings, which later problems reuse.
  VerticalController::cleared();
  VerticalController::initSet(type, max_, kTextSize, kSpacing, addends);
  showProblem();
}

void ShuShiUI::showProblem() {
  auto area = game("show_mc");
  auto problem = VerticalController::showTM();
  if (area) {
    // Centres the problem on the area's origin: a width of 200 gives x = -100.
    problem->setX(-problem->width() / 2);
    problem->setY(-problem->height() / 2);
    area->addChild(problem);
  }
  if (!started_) {
    started_ = true;
    // The problem panel takes the setup panel's place, under the exit button and the caret.
    int at = _ui->numChildren();
    if (setup_ && setup_->parent() == _ui.get()) {
      // The index is read before removal, while the setup panel still has one; the problem panel
      // then takes the same slot.
      at = _ui->getChildIndex(setup_.get());
      _ui->removeChild(setup_.get());
    }
    if (game_) _ui->addChildAt(game_, at);
    // Started with the first problem only, so the time runs on across later ones.
    clock_->start();
  }
  // Each problem's clip needs its own listener for box clicks.
  addEvent(problem, VerticalController::TXT_CLICK, rt::Listener::of(this, &ShuShiUI::onTxtClick));
}

void ShuShiUI::onTxtClick(rt::Event& e) {
  const auto* d = e.dataAs<TxtClickData>();
  auto caret = _ui ? _ui->getChildByName("cursor_mc") : nullptr;
  if (!d || !keypad_) return;
  if (caret) {
    // The event carries stage coordinates, while the caret is placed in those of _ui.
    const rt::Point at = _ui->globalToLocal({d->data.x, d->data.y + 4});
    caret->setX(at.x);
    caret->setY(at.y);
    _ui->setChildIndex(caret, _ui->numChildren() - 1);
  }
  keypad_->currentText = d->target;
}

void ShuShiUI::onCursorUpdate(rt::Event&) {
  auto box = keypad_ ? keypad_->currentText : nullptr;
  if (!box) return;
  // Trimmed before the width is measured, so the caret lands after the digit that remains.
  if (auto* one = dynamic_cast<TextBox*>(box.get())) one->keepOneDigit();
  if (auto caret = _ui ? _ui->getChildByName("cursor_mc") : nullptr) {
    // Two units past the end of the text, converted from the box's coordinates to the stage's and
    // then to those of _ui. Only x changes; y stays as the box click set it.
    const rt::Point end = _ui->globalToLocal(box->localToGlobal({box->textWidth() + 2, 0}));
    caret->setX(end.x);
  }
}

// Covers the OK button and the problem's boxes; the next and exit buttons keep working while input
// is off.
void ShuShiUI::setInput(bool on) {
  if (auto area = game("show_mc")) {
    if (auto ok = area->getChild<rt::InteractiveObject>("ok_btn")) ok->setMouseEnabled(on);
  }
  if (auto problem = VerticalController::container()) problem->setMouseChildren(on);
}

void ShuShiUI::judge() {
  // Switched off first, so the answer cannot be edited during the feedback; resetFeedback()
  // switches it on again.
  setInput(false);
  const bool right = VerticalController::test();
  // The same word names the frame label to play and the event sent when that run ends.
  const char* label = right ? kRight : kWrong;
  if (figure_) figure_->gotoAndPlay(label);
  if (mark_) mark_->gotoAndPlay(label);
  auto& unit = right ? rightSound_ : wrongSound_;
  if (auto sound = _loader ? _loader->getSound(right ? "rightSound" : "wrongSound") : nullptr) {
    // Kept in a member so that resetFeedback() can stop it.
    unit = std::make_shared<SoundUnit>(sound);
    unit->play();
  }
  // Counts checks, not problems: one wrong try and then a right one on the same problem show 2
  // answered, 1 right, 1 wrong.
  ++(right ? right_ : wrong_);
  ++answered_;
  auto show = [this](const char* name, const std::string& text) {
    if (auto t = game_ ? game_->getChild<rt::TextField>(name) : nullptr) t->setText(text);
  };
  show("daNum", "回答:" + std::to_string(answered_) + "题");
  show("rightNum", "答对:" + std::to_string(right_) + "题");
  show("wrongNum", "答错:" + std::to_string(wrong_) + "题");
}

void ShuShiUI::onMarkRight(rt::Event&) {
  auto keep = keepAlive();
  VerticalController::cleared();
  showProblem();
  // Follows showProblem(), so that input is switched on for the new problem's boxes.
  resetFeedback();
}

// The problem stays on display, so the answer can be corrected and checked again.
void ShuShiUI::onMarkWrong(rt::Event&) { resetFeedback(); }

void ShuShiUI::resetFeedback() {
  if (rightSound_) rightSound_->stop();
  if (wrongSound_) wrongSound_->stop();
  if (figure_) figure_->gotoAndStop(1);
  if (mark_) mark_->gotoAndStop(1);
  setInput(true);
}

void ShuShiUI::onTick(rt::Event&) {
  ++seconds_;
  if (auto t = game_ ? game_->getChild<rt::TextField>("time") : nullptr) t->setText(Util::timeConversion(seconds_));
}

// Gives up what could outlast the screen: the running clock, the problem held by the static
// controller, playing sounds and the menus' stage listeners. Both exit_btn and modExit() use it.
void ShuShiUI::release() {
  if (clock_) clock_->stop();
  VerticalController::cleared();
  Util::stopAllSound();
  if (jiaNum_) jiaNum_->clear();
  if (maxNum_) maxNum_->clear();
}

void ShuShiUI::modExit(rt::Event& e) {
  // Done before the base class takes the screen down.
  release();
  AbstractGUI::modExit(e);
}
