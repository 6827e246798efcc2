/*
 * Runs the worksheet from the options page through dealing, typing, checking and hints to the next
 * sheet. The start button fixes _dName and _maxNum, and deal() builds the rows from them. A row's
 * TXT_CLICK hands its text box to the keypad through currentText and places the caret, which then
 * follows the keypad's CURSOR_UPDATE. _itemAry and _dcAry run in parallel, index k being one row
 * and its mark, and the same k picks the answer and hint fields by name. clearRows must run before
 * another deal(), because deal() appends.
 */
#include "com/module/durudo/logicModule/GuiLvUI.hpp"

#include <algorithm>
#include <cmath>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/Keyboard_ui.hpp"
#include "com/module/durudo/logicModule/Difficulty.hpp"
#include "com/module/durudo/operationModule/VerticalController.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/art/class_space.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

namespace {
// Rows per sheet; next() also uses it to empty the answer fields a0 to a4.
constexpr int kRows = 5;
// The keypad stands low on the side away from the tapped box.
constexpr double kKeypadTop = 400, kKeypadLeft = 8, kKeypadRight = 880;
}  // namespace

GuiLvUI::GuiLvUI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGUI(std::move(lastUI)) {}
GuiLvUI::~GuiLvUI() = default;

void GuiLvUI::AbstractAdd() {
  _loader->add(GlobalData::tempModule2 + "/logicModule/guilv.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载数字找规律界面..");
  _loader->add(Mark::PNAME_LIB + "/mp3/xiaoguo1.mp3", ResourceLoader::options("tijiaoSound"), "正在加载音效..");
}

std::shared_ptr<rt::MovieClip> GuiLvUI::clip(const std::string& name) const {
  return _ui ? _ui->getChild<rt::MovieClip>(name) : nullptr;
}

void GuiLvUI::AbstractControl() {
  // Moving the caret to x = -20 is how it is hidden; it stays a child of the interface throughout.
  if (auto caret = _ui->getChildByName("cursor_mc")) caret->setX(-20);
  keyboard_ui = rt::make<Keyboard_ui>();
  addEvent(keyboard_ui->asModule(), UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &GuiLvUI::onKeypadShown));
  addEvent(keyboard_ui->asModule(), Keyboard_ui::CURSOR_UPDATE, rt::Listener::of(this, &GuiLvUI::onCursorUpdate));
  _s = 0;
  _time = std::make_shared<rt::Timer>(1000);
  addEvent(_time, rt::events::kTimer, rt::Listener::of(this, &GuiLvUI::onTick));
  show_ = clip("show_mc");
  tip_ = clip("tip_mc");
  // Sheet and hint page are taken off until needed. The members keep them alive and are the way to
  // reach them, since a lookup by name in _ui no longer finds them.
  if (show_ && show_->parent()) show_->parent()->removeChild(show_);
  if (tip_ && tip_->parent()) tip_->parent()->removeChild(tip_);
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &GuiLvUI::onClick));
  if (auto options = clip("xx_mc")) {
    controlRadioBox(options, "difficulty", 0, 3);
    controlRadioBox(options, "size", 0, 2);
  }
}

void GuiLvUI::onKeypadShown(rt::Event&) {
  // Happens once: the pad is taken off as soon as it has come up, and showKeypad puts it back when
  // the first sheet starts.
  removeEvent(keyboard_ui->asModule(), UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &GuiLvUI::onKeypadShown));
  if (auto pad = keyboard_ui->ui(); pad && pad->parent()) pad->parent()->removeChild(pad);
}

void GuiLvUI::onCursorUpdate(rt::Event&) {
  auto caret = _ui ? _ui->getChildByName("cursor_mc") : nullptr;
  auto box = keyboard_ui ? keyboard_ui->currentText : nullptr;
  if (!caret || !box || !caret->parent()) return;
  const rt::Point at = caret->parent()->globalToLocal(box->parent() ? box->parent()->localToGlobal({box->x(), box->y()})
                                                                     : rt::Point{box->x(), box->y()});
  // Only x changes here; y was set when the box was tapped. The box's position is converted into
  // the caret's parent space first, so a box at 300 there with text 18 wide puts the caret at 320.
  caret->setX(at.x + box->textWidth() + 2);
}

void GuiLvUI::onTick(rt::Event&) {
  ++_s;
  if (auto t = show_ ? show_->getChild<rt::TextField>("time") : nullptr) t->setText(Util::timeConversion(_s));
}

void GuiLvUI::showKeypad() {
  auto pad = keyboard_ui ? keyboard_ui->ui() : nullptr;
  if (!pad) return;
  // The default place applies only to a pad that is off the display, so a pad already in use keeps
  // the side onTxtClick chose.
  if (!pad->parent()) pad->setX(kKeypadRight), pad->setY(kKeypadTop);
  _ui->addChild(pad);
}

void GuiLvUI::onClick(rt::Event& e) {
  // Any click that arrives here first detaches the keypad from its text box and hides the caret,
  // whatever was hit. Typing needs a new TXT_CLICK from a row.
  if (keyboard_ui) keyboard_ui->currentText.reset();
  if (auto caret = _ui->getChildByName("cursor_mc")) caret->setX(-20);
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  auto keep = keepAlive();
  const std::string name = target->name();
  if (name == "start_btn") {
    auto d = getRadioBox("difficulty");
    auto s = getRadioBox("size");
    // Without a choice the sheet uses the first difficulty and numbers up to 20. With a choice,
    // "size_0_2" means 20 and the other button 100.
    _dName = d ? d->name() : "difficulty_0_3";
    _maxNum = s && s->name() == "size_0_2" ? 20 : 100;
    if (!s) _maxNum = 20;
    if (auto options = clip("xx_mc"); options && options->parent()) options->parent()->removeChild(options);
    if (show_) _ui->addChild(show_);
    deal();
    showKeypad();
  } else if (name == "ok_btn") {
    auto* button = dynamic_cast<rt::InteractiveObject*>(target);
    // check() disables the button and next() enables it again, so a sheet is checked once.
    if (button && button->mouseEnabled()) check();
  } else if (name == "next_btn") {
    next();
    showKeypad();
  } else if (name == "exit_btn") {
    leave();
  } else if (name == "tip_btn") {
    showTips();
  } else if (name == "return_btn") {
    backFromTips();
  }
}

void GuiLvUI::deal() {
  std::vector<std::string> pool;
  const auto& d1 = guilv::Difficulty::diff1Rules;
  const auto& d2 = guilv::Difficulty::diff2Rules;
  if (_dName == "difficulty_0_3") {
    pool = d1;
    // Three rules can't fill five rows, so the list goes in twice and a rule may come up two
    // times. The other pools hold five and eight different rules, so there no rule repeats on a
    // sheet.
    pool.insert(pool.end(), d1.begin(), d1.end());
  } else if (_dName == "difficulty_1_3") {
    pool = d2;
  } else {
    pool = d1;
    pool.insert(pool.end(), d2.begin(), d2.end());
  }
  for (int k = 0; k < kRows && !pool.empty(); ++k) {
    const double r = rt::Loop::current().random();
    // With six rules left and a random value of 0.5 the index is floor(0.5 * 5 + 0.5) = 3.
    const auto index = std::min(pool.size() - 1, static_cast<std::size_t>(std::floor(r * (pool.size() - 1) + 0.5)));
    const std::string rule = pool[index];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    auto row = rt::make<guilv::RulesItem>(rule, _maxNum);
    row->setX(271.5);
    row->setY(183.8 + 90 * k);
    if (show_) show_->addChild(row);
    addEvent(row, guilv::RulesItem::TXT_CLICK, rt::Listener::of(this, &GuiLvUI::onTxtClick));
    _itemAry.push_back(row);
    auto mark = rt::ClassSpace::application().createAs<rt::MovieClip>("DC");
    // An empty clip stands in when the art has no such class, so _dcAry keeps one entry per row.
    if (!mark) mark = rt::make<rt::MovieClip>();
    mark->gotoAndStop(1);
    mark->setX(973.5);
    mark->setY(204 + 91 * k);
    if (show_) show_->addChild(mark);
    _dcAry.push_back(mark);
  }
  if (_time) _time->start();
}

void GuiLvUI::onTxtClick(rt::Event& e) {
  auto* ev = dynamic_cast<UIEvent*>(&e);
  const auto* click = ev ? std::any_cast<TxtClickData>(&ev->data) : nullptr;
  if (!click || !keyboard_ui) return;
  if (auto caret = _ui->getChildByName("cursor_mc")) {
    // The click point is in global coordinates, so it is converted for the caret. The side of the
    // keypad below is chosen from the unconverted x: 400 puts the pad at 880, while 860 or more
    // puts it at 8.
    const rt::Point at = caret->parent() ? caret->parent()->globalToLocal(click->data) : click->data;
    caret->setX(at.x);
    caret->setY(at.y + 2);
    _ui->setChildIndex(caret, _ui->numChildren() - 1);
  }
  keyboard_ui->currentText = click->target;
  if (auto pad = keyboard_ui->ui(); pad && pad->parent() == _ui.get())
    pad->setX(click->data.x < kKeypadRight - 20 ? kKeypadRight : kKeypadLeft);
}

void GuiLvUI::check() {
  if (auto sound = _loader ? _loader->getSound("tijiaoSound") : nullptr) {
    // Held in a member so the sound object outlives this call.
    checkSound_ = std::make_shared<SoundUnit>(std::move(sound));
    checkSound_->play();
  }
  if (auto ok = show_ ? show_->getChild<rt::InteractiveObject>("ok_btn") : nullptr) ok->setMouseEnabled(false);
  for (std::size_t k = 0; k < _itemAry.size(); ++k) {
    // Frame 2 marks a right row and frame 3 a wrong one; deal() set frame 1 for a row not yet
    // checked.
    if (k < _dcAry.size()) _dcAry[k]->gotoAndStop(_itemAry[k]->test() ? 2 : 3);
    if (auto a = show_ ? show_->getChild<rt::TextField>("a" + std::to_string(k)) : nullptr)
      a->setText(std::to_string(_itemAry[k]->answer()));
  }
  if (_time) _time->stop();
}

void GuiLvUI::clearRows() {
  for (auto& row : _itemAry) {
    // The row drops its own listeners first, then the sheet drops its listener on the row. Both
    // lists are emptied together to keep their indexes matched.
    row->removeEvent();
    removeEvent(row, guilv::RulesItem::TXT_CLICK, rt::Listener::of(this, &GuiLvUI::onTxtClick));
    if (row->parent()) row->parent()->removeChild(row.get());
  }
  for (auto& mark : _dcAry)
    if (mark->parent()) mark->parent()->removeChild(mark.get());
  _itemAry.clear();
  _dcAry.clear();
}

void GuiLvUI::next() {
  if (auto ok = show_ ? show_->getChild<rt::InteractiveObject>("ok_btn") : nullptr) ok->setMouseEnabled(true);
  clearRows();
  for (int k = 0; k < kRows; ++k)
    if (auto a = show_ ? show_->getChild<rt::TextField>("a" + std::to_string(k)) : nullptr) a->setText("");
  // Timer, counter and display go back to zero together, and deal() starts the timer again once
  // the new rows stand. This works for an unchecked sheet as well.
  if (_time) _time->reset();
  _s = 0;
  if (auto t = show_ ? show_->getChild<rt::TextField>("time") : nullptr) t->setText("00:00:00");
  deal();
}

void GuiLvUI::showTips() {
  // The rows are children of show_ and leave the display with it, keeping what was typed. The
  // timer is not stopped, so time on the hint page counts.
  if (show_ && show_->parent()) show_->parent()->removeChild(show_);
  for (std::size_t k = 0; k < _itemAry.size(); ++k)
    if (auto t = tip_ ? tip_->getChild<rt::TextField>("t" + std::to_string(k)) : nullptr) t->setText(_itemAry[k]->tip());
  if (tip_) _ui->addChild(tip_);
}

void GuiLvUI::backFromTips() {
  if (tip_ && tip_->parent()) tip_->parent()->removeChild(tip_);
  // Index 0 puts the sheet beneath the interface's other children, so the keypad and the caret
  // stay above it.
  if (show_) _ui->addChildAt(show_, 0);
}

void GuiLvUI::leave() {
  if (_time) _time->stop();
  for (auto& row : _itemAry) row->removeEvent();
  if (keyboard_ui) keyboard_ui->exit();
  exit();
}

// Repeats the clean-up of leave(), so clock, rows and keypad are also shut down when the module
// exits by another way than its exit button.
void GuiLvUI::modExit(rt::Event& e) {
  if (_time) _time->stop();
  for (auto& row : _itemAry) row->removeEvent();
  if (keyboard_ui) keyboard_ui->exit();
  AbstractGUI::modExit(e);
}
