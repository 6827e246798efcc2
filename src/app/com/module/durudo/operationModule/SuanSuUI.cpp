/*
 * Generates a sheet of arithmetic problems, takes the answers from an on-screen keypad, marks them
 * and prints the sheet. AbstractControl creates the keypad and the clock and lays out the first
 * sheet; clicks drive the rest. A box click makes that box the keypad's currentText, while a click
 * elsewhere on the sheet drops that choice and is then matched by its target's name. problems_ is
 * the shared record: buildSheet fills it, handIn reads the boxes through it and fillPreview takes
 * the print texts from it. The timer must exist before buildSheet, which starts it.
 */
#include "com/module/durudo/operationModule/SuanSuUI.hpp"

#include <cmath>
#include <cstdlib>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/Keyboard_ui.hpp"
#include "com/utility/MixedFormula.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/art/class_space.hpp"
#include "rt/core/loop.hpp"
#include "rt/core/number_text.hpp"
#include "rt/core/timer.hpp"
#include "rt/display/display_events.hpp"
#include "rt/print/print_job.hpp"

namespace {
constexpr double kTextSize = 23;
constexpr const char* kFont = "宋体";
constexpr double kRowSpacing = 30;
constexpr double kColumnStep = 576;
constexpr double kSheetCentre = 694, kSheetTop = 173;
constexpr double kPreviewSize = 6, kPreviewColumn = 148.5, kPreviewRowSpacing = 21;
constexpr double kPreviewCentre = 153, kPreviewTop = 75;
// Frame numbers: the first two belong to the DC mark beside a problem, the last two to the dayin
// preview. Both clips are first put on frame 1, their state before marking or printing.
constexpr int kMarkRight = 2, kMarkWrong = 3, kPreviewShown = 2, kPreviewClosing = 3;
constexpr int kPoints = 5;
constexpr const char* kRemainderDots = "……";
// Where the keypad stands: beside the column being written in, never over it.
constexpr double kKeypadTop = 400, kKeypadLeft = 8, kKeypadRight = 880;

std::shared_ptr<rt::TextField> label(const std::string& text, double size, uint32_t color = 0x000000) {
  auto t = rt::make<rt::TextField>();
  rt::TextFormat f;
  f.font = kFont;
  f.size = size;
  f.color = color;
  t->setDefaultTextFormat(f);
  t->setSelectable(false);
  t->setText(text);
  return t;
}

rt::net::ItemOptions item(const std::string& id) { return ResourceLoader::options(id); }
}  // namespace

SuanSuUI::SuanSuUI(std::shared_ptr<rt::DisplayObject> lastUI, TopicInfo topicInfo, std::string topicTitle)
    : AbstractGUI(std::move(lastUI)), topicInfo_(std::move(topicInfo)), title_(std::move(topicTitle)) {}

SuanSuUI::~SuanSuUI() {
  if (timer_) timer_->stop();
}

void SuanSuUI::AbstractAdd() {
  _loader->add(GlobalData::tempModule2 + "/operationModule/suanshu.art", item(Mark::UI_ID), "正在加载算术练习界面..");
  _loader->add(Mark::PNAME_LIB + "/mp3/xiaoguo1.mp3", item("jiaojuanSound"), "正在加载音效..");
}

std::shared_ptr<rt::MovieClip> SuanSuUI::clip(const std::string& name) const {
  return _ui ? _ui->getChild<rt::MovieClip>(name) : nullptr;
}

// Accepts a null container, so callers can write field(clip(...), name) and test once at the end.
std::shared_ptr<rt::TextField> SuanSuUI::field(const std::shared_ptr<rt::DisplayObjectContainer>& in,
                                               const std::string& name) const {
  return in ? in->getChild<rt::TextField>(name) : nullptr;
}

void SuanSuUI::AbstractControl() {
  // Parks the caret at x -20, where deselect() also puts it when no box is chosen.
  if (auto caret = _ui->getChildByName("cursor_mc")) caret->setX(-20);
  keypad_ = rt::make<Keyboard_ui>();
  keypad_->addEventListener(UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &SuanSuUI::onKeypadShown));
  keypad_->addEventListener(Keyboard_ui::CURSOR_UPDATE, rt::Listener::of(this, &SuanSuUI::onCursorUpdate));
  seconds_ = 0;
  problems_.clear();
  timer_ = std::make_shared<rt::Timer>(1000);
  addEvent(timer_, "timer", rt::Listener::of(this, &SuanSuUI::onTick));
  if (auto sheet = clip("lianxi")) addEvent(sheet, rt::events::kClick, rt::Listener::of(this, &SuanSuUI::onSheetClick));
  if (auto dayin = clip("dayin")) {
    dayin->gotoAndStop(1);
    addEvent(dayin, rt::events::kClick, rt::Listener::of(this, &SuanSuUI::onPreviewClick));
  }
  buildSheet();
}

// The keypad's ui() is placed on this event and not in AbstractControl, where the keypad has just
// been created. The listener removes itself first, so a repeated event does not place it again.
void SuanSuUI::onKeypadShown(rt::Event&) {
  keypad_->removeEventListener(UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &SuanSuUI::onKeypadShown));
  if (!_ui || !keypad_->ui()) return;
  keypad_->ui()->setX(kKeypadRight);
  keypad_->ui()->setY(kKeypadTop);
  _ui->addChild(keypad_->ui());
}

void SuanSuUI::onCursorUpdate(rt::Event&) {
  auto caret = _ui ? _ui->getChildByName("cursor_mc") : nullptr;
  auto box = keypad_ ? keypad_->currentText : nullptr;
  if (!caret || !box) return;
  // The box sits inside the sheet but the caret is a child of _ui, so the position goes through
  // global coordinates. Only x is updated, since a key press does not change the row.
  const rt::Point end = _ui->globalToLocal(box->localToGlobal({0, 0}));
  caret->setX(end.x + box->textWidth() + 2);
}

// ---- the sheet ------------------------------------------------------------------------------

std::shared_ptr<rt::TextField> SuanSuUI::makeBox(double x, double y) {
  auto box = label("", kTextSize);
  box->setBorder(true);
  box->setBackground(true);
  box->setType(rt::TextFieldType::Dynamic);
  box->setFieldSize(3 * kTextSize, kTextSize + 4);
  box->setX(x);
  box->setY(y);
  addEvent(box, rt::events::kClick, rt::Listener::of(this, &SuanSuUI::onBoxClick));
  return box;
}

// A Pair picks one of its two sources and calls itself with the same number, so the problem keeps
// its place on the sheet. A source that has neither options nor a generator gives an empty
// expression with the answer 0.
SuanSuUI::Problem SuanSuUI::makeProblem(const TopicInfo& source, int n) {
  if (source.form == TopicInfo::Form::Pair && source.pair.size() == 2) {
    // Rounding a number from 0 to 1 gives 0 below one half and 1 from there on, so 0.3 takes the
    // first source and 0.7 the second.
    const bool second = Util::roundHalfUp(rt::Loop::current().random()) >= 1;
    return makeProblem(source.pair[second ? 1 : 0], n);
  }
  Problem p;
  std::string expression;
  if (source.form == TopicInfo::Form::Options) {
    const auto& o = source.options;
    auto jj = o.jjOpers, cc = o.ccOpers;
    if (jj.empty() && cc.empty()) jj = {MixedFormula::POER_PLUS};  // a formula needs some operator
    // These settings are static, so they have to be in place before the formula below is
    // constructed.
    MixedFormula::setOption(o.maxNum, jj, cc, o.brackets);
    // The answer is drawn first and the formula is then built to reach it. With maxNum 20 a draw
    // of 0.52 gives 10.4, so the answer is 10; both 0 and 20 can occur. A maxNum below 1 is
    // treated as 1.
    p.answer = Util::roundHalfUp(rt::Loop::current().random() * std::max(1.0, o.maxNum));
    expression = MixedFormula(p.answer, o.stepNum).getFormula();
  } else if (source.fun) {
    const Question q = source.fun();
    expression = q.expressionText();
    p.answer = q.result();
    // The remainder is kept just for the Remainder form. Without it the problem gets a single box,
    // and marking looks at the quotient alone.
    if (source.form == TopicInfo::Form::Remainder && q.hasRemainder()) p.remainder = q.remainder();
  }
  p.expression = expression;
  p.topic = "(" + std::to_string(n) + ")  " + expression + "=(     )";
  return p;
}

// Replaces the sheet sprite and problems_ together, because the records point at boxes and marks
// inside the sprite. Numbers run across the rows: row 3, column 1 (both from 0) is problem 8.
void SuanSuUI::buildSheet() {
  auto sheet = clip("lianxi");
  if (sheet_ && sheet_->parent()) sheet_->parent()->removeChild(sheet_.get());
  sheet_ = rt::make<rt::Sprite>();
  problems_.clear();
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 2; ++c) {
      const int n = 2 * r + c + 1;
      Problem p = makeProblem(topicInfo_, n);
      // One-digit numbers get an extra space, so the expressions start at about the same x as
      // those of two-digit numbers.
      auto text = label("(" + std::to_string(n) + ")" + (n < 10 ? "   " : "  ") + p.expression + "=", kTextSize);
      text->setFieldSize(text->textWidth() + 5, text->textHeight() + 4);
      text->setX(c * kColumnStep);
      text->setY(r * (text->textHeight() + kRowSpacing));
      sheet_->addChild(text);
      p.answerBox = makeBox(text->x() + text->fieldWidth(), text->y());
      sheet_->addChild(p.answerBox);
      // Tracks the rightmost box so far. The mark is placed after it, which moves the mark along
      // when a remainder box is added.
      auto last = p.answerBox;
      std::string model = rt::numberText(p.answer);
      if (p.remainder) {
        auto dots = label(kRemainderDots, kTextSize);
        dots->setFieldSize(dots->textWidth() + 4, dots->textHeight() + 4);
        dots->setX(last->x() + last->fieldWidth());
        dots->setY(text->y());
        sheet_->addChild(dots);
        p.remainderBox = makeBox(dots->x() + dots->fieldWidth(), text->y());
        sheet_->addChild(p.remainderBox);
        last = p.remainderBox;
        model += kRemainderDots + rt::numberText(*p.remainder);
      }
      p.dc = rt::ClassSpace::application().createAs<rt::MovieClip>("DC");
      // An empty clip stands in if the art has no DC symbol, so handIn can set a frame on the mark
      // without testing it.
      if (!p.dc) p.dc = rt::make<rt::MovieClip>();
      p.dc->gotoAndStop(1);
      p.dc->setX(last->x() + last->fieldWidth());
      p.dc->setY(last->y() + last->fieldHeight());
      sheet_->addChild(p.dc);
      p.tiptext = label(model, kTextSize, 0x0000FF);
      p.tiptext->setFieldSize(p.tiptext->textWidth() + 4, p.tiptext->textHeight() + 4);
      p.tiptext->setX(p.dc->x() + 25);
      p.tiptext->setY(text->y());
      p.tiptext->setVisible(false);
      sheet_->addChild(p.tiptext);
      problems_.push_back(std::move(p));
    }
  }
  // Centring comes last because width() depends on the children added above.
  if (sheet) {
    sheet_->setX(kSheetCentre - sheet_->width() / 2);
    sheet_->setY(kSheetTop);
    sheet->addChild(sheet_);
  }
  // seconds_ is left as it is, so a caller that wants a fresh clock sets it to 0 first, as
  // AbstractControl and the new_btn branch do.
  if (timer_) timer_->start();
}

void SuanSuUI::onTick(rt::Event&) {
  // Time is a count of one-second ticks, not a difference of clock readings, so a pause needs
  // nothing more than stopping the timer.
  ++seconds_;
  showTime();
}

void SuanSuUI::showTime() {
  if (auto t = field(clip("lianxi"), "time")) t->setText(Util::timeConversion(seconds_));
}

// ---- input ----------------------------------------------------------------------------------

void SuanSuUI::onBoxClick(rt::Event& e) {
  // The box lies inside the lianxi clip, whose own click handler calls deselect(). Without this
  // stop the box would be chosen and dropped again by the same click.
  e.stopPropagation();
  auto* box = dynamic_cast<rt::TextField*>(e.currentTarget());
  if (!box || !_ui || !keypad_) return;
  const rt::Point at = _ui->globalToLocal(box->localToGlobal({0, 0}));
  if (auto caret = _ui->getChildByName("cursor_mc")) {
    caret->setX(at.x + box->textWidth() + 10);
    caret->setY(at.y);
    // Raises the caret above its siblings, or a clip drawn later could cover it.
    _ui->setChildIndex(caret, _ui->numChildren() - 1);
  }
  keypad_->currentText = std::static_pointer_cast<rt::TextField>(box->self());
  // A box starting at x 600 gets the keypad at 880, one at 700 gets it at 8. The parent test skips
  // a keypad that has not been added to this screen.
  if (auto pad = keypad_->ui(); pad && pad->parent() == _ui.get()) pad->setX(at.x < 640 ? kKeypadRight : kKeypadLeft);
}

void SuanSuUI::deselect() {
  if (keypad_) keypad_->currentText.reset();
  if (auto caret = _ui ? _ui->getChildByName("cursor_mc") : nullptr) caret->setX(-20);
}

void SuanSuUI::onSheetClick(rt::Event& e) {
  // Comes before the name test, so pressing a button also ends the entry in the current box.
  deselect();
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string name = target->name();
  // Holds this object until the handler returns, since exit() may release it while its code is
  // still running.
  auto keep = keepAlive();
  if (name == "ok_btn") {
    // handIn turns the button's mouse input off, and this test keeps a click that still arrives
    // from marking the sheet again. new_btn turns it back on.
    if (auto* button = dynamic_cast<rt::InteractiveObject*>(target); button && button->mouseEnabled()) handIn();
  } else if (name == "print_btn") {
    if (timer_) timer_->stop();
    if (auto dayin = clip("dayin")) {
      dayin->gotoAndStop(kPreviewShown);
      _ui->setChildIndex(dayin, _ui->numChildren() - 1);
    }
    fillPreview();
  } else if (name == "new_btn") {
    seconds_ = 0;
    problems_.clear();
    auto sheet = clip("lianxi");
    if (auto ok = sheet ? sheet->getChild<rt::InteractiveObject>("ok_btn") : nullptr) ok->setMouseEnabled(true);
    if (auto s = field(sheet, "scores")) s->setText("");
    if (auto t = field(sheet, "time")) t->setText("00:00:00");
    score_ = 0;
    buildSheet();
  } else if (name == "exit_btn") {
    if (timer_) timer_->stop();
    if (keypad_) keypad_->exit();
    exit();
  }
}

// The scan admits digits and at most one point, so a sign, a space or an exponent is refused
// before strtod could accept it. A lone "." passes the scan but fails the digit test.
bool SuanSuUI::entryEquals(const std::string& entry, double value) {
  if (entry.empty()) return false;
  bool digit = false, point = false;
  for (char ch : entry) {
    if (ch >= '0' && ch <= '9') {
      digit = true;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (!digit) return false;
  const double read = std::strtod(entry.c_str(), nullptr);
  // The tolerance absorbs binary rounding, so "0.3" matches an answer computed as 0.1 + 0.2. It
  // grows with the value: 1e-9 up to 1, and 2e-6 for 2000.
  return std::fabs(read - value) <= 1e-9 * std::max(1.0, std::fabs(value));
}

void SuanSuUI::handIn() {
  if (auto sound = _loader ? _loader->getSound("jiaojuanSound") : nullptr) {
    // Kept in a member so that the sound object outlives this call.
    handInSound_ = std::make_shared<SoundUnit>(sound);
    handInSound_->play();
  }
  auto sheet = clip("lianxi");
  if (auto ok = sheet ? sheet->getChild<rt::InteractiveObject>("ok_btn") : nullptr) ok->setMouseEnabled(false);
  if (timer_) timer_->stop();
  // Counted afresh from the boxes: 20 right problems at 5 points give 100.
  score_ = 0;
  for (auto& p : problems_) {
    bool right = p.answerBox && entryEquals(p.answerBox->text(), p.answer);
    // There is no half credit: with a remainder, 17÷5 needs 3 in the first box and 2 in the
    // second.
    if (p.remainder) right = right && p.remainderBox && entryEquals(p.remainderBox->text(), *p.remainder);
    if (right) {
      p.dc->gotoAndStop(kMarkRight);
      score_ += kPoints;
    } else {
      p.dc->gotoAndStop(kMarkWrong);
      p.tiptext->setVisible(true);
    }
  }
  if (auto s = field(sheet, "scores")) s->setText(std::to_string(score_));
}

// ---- the print preview ----------------------------------------------------------------------

void SuanSuUI::fillPreview() {
  auto dayin = clip("dayin");
  auto page = dayin ? dayin->getChild<rt::MovieClip>("dayinUI") : nullptr;
  if (!page) return;
  if (auto t = field(page, "title_txt")) t->setText(title_);
  if (preview_ && preview_->parent()) preview_->parent()->removeChild(preview_.get());
  preview_ = rt::make<rt::Sprite>();
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 2; ++c) {
      const std::size_t k = static_cast<std::size_t>(2 * r + c);
      // A slot without a problem gets an empty label instead of reading past the end of problems_.
      auto t = label(k < problems_.size() ? problems_[k].topic : "", kPreviewSize);
      t->setFieldSize(t->textWidth() + 4, t->textHeight() + 4);
      t->setX(c * kPreviewColumn);
      t->setY(r * (t->textHeight() + kPreviewRowSpacing));
      preview_->addChild(t);
    }
  }
  preview_->setX(kPreviewCentre - preview_->width() / 2);
  preview_->setY(kPreviewTop);
  page->addChild(preview_);
}

void SuanSuUI::onPreviewClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string name = target->name();
  if (name == "ok_btn") {
    print();
  } else if (name == "close_btn") {
    if (auto dayin = clip("dayin")) dayin->gotoAndPlay(kPreviewClosing);
    if (timer_) timer_->start();
  }
}

void SuanSuUI::print() {
  auto dayin = clip("dayin");
  auto page = dayin ? dayin->getChild<rt::MovieClip>("dayinUI") : nullptr;
  if (!page) return;
  rt::PrintJob job;
  if (!job.start(title_)) return;
  const double sx = page->scaleX(), sy = page->scaleY();
  page->setVisible(false);
  try {
    // width() includes the current scale, so it is divided out before fitting. A page 300 wide at
    // scale 0.5 is 600 unscaled, and a paper width of 540 gives the scale 0.9. The zero tests
    // avoid dividing by 0.
    const double unscaled = sx != 0 ? page->width() / sx : 0;
    if (unscaled > 0) {
      page->setScaleX(job.pageWidth() / unscaled);
      // Takes the horizontal scale, which keeps the proportions of the page.
      page->setScaleY(page->scaleX());
    }
    job.addPage(*page);
  } catch (const std::exception&) {
    // A page that cannot be laid out prints as far as it got; the sheet goes on.
  }
  // Reached after a failed layout too, because the exception is caught above, so the preview gets
  // its own scale back either way.
  page->setScaleX(sx);
  page->setScaleY(sy);
  page->setVisible(true);
  job.send();
  dayin->gotoAndPlay(kPreviewClosing);
  if (timer_) timer_->start();
}

void SuanSuUI::modExit(rt::Event& e) {
  // Stops the ticks before the base class takes the screen down, since onTick writes into its text
  // fields.
  if (timer_) timer_->stop();
  AbstractGUI::modExit(e);
}
