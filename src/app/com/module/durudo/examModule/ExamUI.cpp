/*
 * Runs one mock exam: loads a paper, lets the child answer it against a clock, marks it and opens
 * the result, answer or ranking panels. `AbstractControl` checks the XML against both copies
 * before `startExam` resets the paper, and `handIn` stops the clock and calls `mark`.
 * `answersViewable_` separates answering from the time after handing in and decides which buttons
 * act. The screen is frozen while a panel is open, and both ways a panel can end must bring it
 * back to life.
 */
#include "com/module/durudo/examModule/ExamUI.hpp"

#include <cmath>

#include "com/core/CoreHooks.hpp"
#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/examModule/AnswerShow_ui.hpp"
#include "com/module/durudo/examModule/Fail_ui.hpp"
#include "com/module/durudo/examModule/Pass_ui.hpp"
#include "com/module/durudo/others_ui/RankList_ui.hpp"
#include "com/module/durudo/util/Scorl.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"
#include "rt/core/timer.hpp"
#include "rt/display/display_events.hpp"

namespace {
// Frames of the mark clips. Blanks, rows and drag boxes carry theirs as a child `dc`; for a choice
// group the clip named after the group is the mark.
constexpr int kMarkNone = 1, kMarkRight = 2, kMarkWrong = 3;
constexpr const char* kKeySuffix = "jpbtn";

rt::net::ItemOptions item(const std::string& id, const char* type = "") { return ResourceLoader::options(id, type); }

// Accepts null, so the results of `part` and `markOf` can be passed on unchecked.
void stopAt(const std::shared_ptr<rt::MovieClip>& mc, int frame) {
  if (mc) mc->gotoAndStop(frame);
}
}  // namespace

ExamUI::ExamUI(int id, std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGUI(std::move(lastUI)), id_(id) {}

// Stops the clock even when the object goes away without passing through `modExit`.
ExamUI::~ExamUI() {
  if (timer_) timer_->stop();
}

void ExamUI::AbstractAdd() {
  const std::string text = "正在载入模拟试卷..";
  const std::string n = std::to_string(id_);
  _loader->add(GlobalData::tempModule2 + "/examModule/exam.art", item(Mark::UI_ID), text);
  _loader->add(GlobalData::tempLib + "/swf/papers/" + n + ".art", item("paperMc"), text);
  _loader->add(Mark::PNAME_LIB + "/xml/papers/" + n + ".xml", item("paper_xml", "xml"), text);
}

// An unknown word gives an empty text, so such a key types nothing.
std::string ExamUI::keyText(const std::string& word) {
  static const std::pair<const char*, const char*> kKeys[] = {
      {"one", "1"},   {"two", "2"},      {"three", "3"},    {"four", "4"},       {"five", "5"},
      {"six", "6"},   {"seven", "7"},    {"eight", "8"},    {"nine", "9"},       {"zero", "0"},
      {"point", "."}, {"equal", "="},    {"add", "+"},      {"subtract", "-"},   {"multiply", "×"},
      {"divide", "÷"}, {"less", "<"},    {"more", ">"}};
  for (auto& [w, t] : kKeys)
    if (word == w) return t;
  return "";
}

// Looks in the question copy and finds movie clips only; an instance of another type comes back as
// null.
std::shared_ptr<rt::MovieClip> ExamUI::part(const std::string& name) const {
  return paper1_ ? paper1_->getChild<rt::MovieClip>(name) : nullptr;
}

std::shared_ptr<rt::MovieClip> ExamUI::markOf(const std::shared_ptr<rt::DisplayObjectContainer>& item) {
  return item ? item->getChild<rt::MovieClip>("dc") : nullptr;
}

void ExamUI::setText(const char* field, const std::string& text) {
  if (auto t = _ui ? _ui->getChild<rt::TextField>(field) : nullptr) t->setText(text);
}

void ExamUI::enable(const char* button, bool on) {
  if (auto b = _ui ? _ui->getChild<rt::InteractiveObject>(button) : nullptr) b->setMouseEnabled(on);
}

void ExamUI::AbstractControl() {
  // x -20 is where the caret is parked while no blank is selected; `deselect` puts it back there.
  if (auto caret = _ui->getChildByName("cursor_mc")) caret->setX(-20);
  paperMc_ = _loader->getMovieClip("paperMc");
  paper1_ = paperMc_ ? paperMc_->getChild<rt::MovieClip>("paper1") : nullptr;
  paper2_ = paperMc_ ? paperMc_->getChild<rt::MovieClip>("paper2") : nullptr;
  std::string why = "no question or answer copy";
  if (auto xml = _loader->getXML("paper_xml"); xml && paper1_ && paper2_) {
    paper_ = ExamPaper::read(*xml, &why);
    _xml = xml;
    if (paper_) {
      // Both copies must be complete: the child works on `paper1_`, and the answer panel later
      // fills `paper2_` by the same names.
      if (auto missing = paper_->missingIn(*paper1_)) why = "no " + *missing, paper_.reset();
      else if (auto missing2 = paper_->missingIn(*paper2_)) why = "no " + *missing2, paper_.reset();
    }
  }
  if (!paper_) {
    // A paper that cannot be worked on goes back to the list rather than half-showing.
    CoreHooks::call(CoreHooks::showReplyError);
    auto keep = keepAlive();
    exit();
    return;
  }
  // Created before `startExam`, which resets and starts it.
  timer_ = std::make_shared<rt::Timer>(1000);
  addEvent(timer_, rt::events::kTimer, rt::Listener::of(this, &ExamUI::onTick));
  startExam();
  enable("again_btn", false);
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &ExamUI::onClick));
}

// Serves the first attempt and each repeat. The features of the last attempt are dropped before
// `prepare` builds new ones on the same clips, while the scroller is made once and kept.
void ExamUI::startExam() {
  connects_.clear();
  drags_.clear();
  paper1_->setCacheAsBitmap(true);
  if (!scorl_) {
    scorl_ = rt::make<Scorl>();
    // Just above the paper's frame, below the buttons, keys and caret.
    auto frame = _ui->getChildByName("paper_sp");
    _ui->addChildAt(scorl_, frame ? _ui->getChildIndex(frame.get()) + 1 : _ui->numChildren());
    scorl_->setScorl({31, 105}, paper1_, {960, 657});
  }
  for (auto& t : paper_->topics) prepare(t);
  seconds_ = 0;
  setText("scores_txt", "");
  setText("time_txt", "00:00:00");
  timer_->reset();
  timer_->start();
  // Pass_ui gets the time measured from here in milliseconds; the clock on screen counts timer
  // ticks instead.
  startMs_ = static_cast<double>(rt::Loop::current().nowMs());
}

void ExamUI::prepare(const ExamPaper::Topic& t) {
  switch (t.type) {
    case 'A':
      for (auto& b : t.blanks) {
        auto blank = part(ExamPaper::name(t, b.id));
        auto txt = blank ? blank->getChild<rt::TextField>("txt") : nullptr;
        if (txt) {
          txt->setText("");
          // The field is not typed into directly: its text comes from the on-screen keys through
          // `onKey`.
          txt->setType(rt::TextFieldType::Dynamic);
          // A repeat prepares the same field again, so the old listener is taken off first to keep
          // a single registration.
          removeEvent(txt, rt::events::kClick, rt::Listener::of(this, &ExamUI::onBlankClick));
          addEvent(txt, rt::events::kClick, rt::Listener::of(this, &ExamUI::onBlankClick));
        }
        stopAt(markOf(blank), kMarkNone);
      }
      break;
    case 'B': {
      std::size_t rows = 0;
      for (auto& g : t.groups) rows += g.size();
      // One share per row over all groups: 10 points on groups of 2 and 3 rows make 2 points a
      // row. `readTopic` has refused a topic without rows, so this does not divide by zero.
      const double share = static_cast<double>(t.scores) / static_cast<double>(rows);
      for (auto& g : t.groups) {
        std::vector<ConnectFeature::Row> built;
        for (auto& r : g) {
          built.push_back({part(ExamPaper::name(t, r.revoke)), part(ExamPaper::name(t, r.left)),
                           part(ExamPaper::name(t, r.right))});
          // `part` finds movie clips only, and the revoke element may be another kind of
          // interactive object, such as a button.
          if (!built.back()[0]) built.back()[0] = paper1_->getChild<rt::InteractiveObject>(ExamPaper::name(t, r.revoke));
          stopAt(markOf(part(ExamPaper::name(t, r.left))), kMarkNone);
        }
        connects_.push_back({std::make_unique<ConnectFeature>(std::move(built), paper1_, kLineStyle), share});
      }
      break;
    }
    case 'C':
      for (auto& c : t.choices) {
        controlRadioBox(paper1_, ExamPaper::name(t, c.id), -1, c.itmeNum);
        stopAt(part(ExamPaper::name(t, c.id)), kMarkNone);
      }
      break;
    case 'D': {
      // A box is judged as a whole, so the points are shared over boxes, however many objects
      // belong in them.
      const double share = static_cast<double>(t.scores) / static_cast<double>(t.drags.size());
      std::optional<rt::Rect> bounds;
      // The area of the paper's frame in stage coordinates, handed to each drag feature; it stays
      // unset when the art has no such frame.
      if (auto sp = _ui->getChildByName("paper_sp")) bounds = sp->getBounds(GlobalData::mainStage.get());
      for (auto& d : t.drags) {
        auto box = part(ExamPaper::name(t, d.box));
        stopAt(markOf(box), kMarkNone);
        std::vector<DragFeature::Object> objects;
        for (auto& o : d.objects) objects.emplace_back(part(ExamPaper::name(t, o.id)), o.isDest);
        drags_.push_back({std::make_unique<DragFeature>(std::move(objects), box, bounds), box, share});
      }
      break;
    }
    default:
      break;
  }
}

void ExamUI::onTick(rt::Event&) {
  ++seconds_;
  setText("time_txt", Util::timeConversion(seconds_));
}

void ExamUI::onBlankClick(rt::Event& e) {
  // Without this the click would go on to `onClick`, which would deselect the blank just chosen.
  e.stopPropagation();
  auto* field = dynamic_cast<rt::TextField*>(e.currentTarget());
  if (!field || !_ui) return;
  selected_ = std::static_pointer_cast<rt::TextField>(field->self());
  if (auto caret = _ui->getChildByName("cursor_mc")) {
    // The field lies inside the scrolled paper, so its origin goes through stage coordinates to
    // reach the caret's own space.
    const rt::Point at = _ui->globalToLocal(field->localToGlobal({0, 0}));
    // Moves the caret to the top of the display list so that the paper does not cover it.
    _ui->setChildIndex(caret, _ui->numChildren() - 1);
    caret->setX(at.x + field->textWidth() + 10);
    caret->setY(at.y);
  }
}

void ExamUI::deselect() {
  selected_.reset();
  if (auto caret = _ui ? _ui->getChildByName("cursor_mc") : nullptr) caret->setX(-20);
}

void ExamUI::onKey(const std::string& word) {
  if (!selected_) return;
  std::string text = selected_->text();
  if (word == "delete") {
    // One character, not one byte: × and ÷ are two bytes long.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
  } else {
    text += keyText(word);
  }
  selected_->setText(text);
  if (auto caret = _ui->getChildByName("cursor_mc")) {
    const rt::Point at = _ui->globalToLocal(selected_->localToGlobal({0, 0}));
    // The field is unchanged, so only x has to follow the new text width.
    caret->setX(at.x + selected_->textWidth() + 2);
  }
}

void ExamUI::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string name = target->name();
  const auto us = name.find('_');
  // The part after the first underscore tells keys from buttons: "seven_jpbtn" types 7, while
  // "exit_btn" goes on. Returning before `deselect` keeps the blank selected between keys.
  if (us != std::string::npos && name.substr(us + 1) == kKeySuffix) return onKey(name.substr(0, us));
  deselect();
  auto keep = keepAlive();
  if (name == "jiaojuan_btn") {
    if (!answersViewable_) handIn();
  } else if (name == "again_btn") {
    if (!answersViewable_) return;
    // Cleared along with unlocking the paper and swapping the two buttons, which undoes what
    // `handIn` set; `startExam` then wipes the answers and marks.
    answersViewable_ = false;
    paper1_->setMouseChildren(true);
    enable("jiaojuan_btn", true);
    enable("again_btn", false);
    startExam();
  } else if (name == "answer_btn") {
    if (!answersViewable_) return;
    openPanel(rt::make<AnswerShow_ui>(paper2_, _xml, kLineStyle));
  } else if (name == "rankList_btn") {
    // The clock keeps counting behind the ranking list, and the answers stay as they are.
    openPanel(rt::make<RankList_ui>(static_cast<unsigned>(id_), RankList_ui::TYPE_EXAM));
  } else if (name == "exit_btn") {
    if (timer_) timer_->stop();
    release();
    exit();
  }
}

// Answers are locked and the clock stopped before marking, so score and time belong to the same
// moment. The marks stay visible on the paper until the next attempt.
void ExamUI::handIn() {
  answersViewable_ = true;
  paper1_->setMouseChildren(false);
  enable("jiaojuan_btn", false);
  enable("again_btn", true);
  timer_->stop();
  score_ = mark();
  setText("scores_txt", std::to_string(score_));
  const std::string clock = Util::timeConversion(seconds_);
  if (score_ == 100)
    openPanel(rt::make<Pass_ui>(id_, clock, static_cast<double>(rt::Loop::current().nowMs()) - startMs_));
  else
    openPanel(rt::make<Fail_ui>(clock, score_));
}

int ExamUI::mark() {
  double total = 0;
  // The total is cut to a whole number after each addition: with a share of 2.5, two right parts
  // give 2 and then 4.
  const auto add = [&](double share) { total = std::floor(total + share); };
  // Blanks and choices are judged here from the paper; connecting and dragging topics follow below
  // from the features and shares that `prepare` stored.
  for (auto& t : paper_->topics) {
    if (t.type == 'A') {
      // Whole-number division: 10 points on 4 blanks give 2 each.
      const int share = t.scores / static_cast<int>(t.blanks.size());
      for (auto& b : t.blanks) {
        auto blank = part(ExamPaper::name(t, b.id));
        auto txt = blank ? blank->getChild<rt::TextField>("txt") : nullptr;
        // The text must match the model answer exactly, character for character.
        const bool right = txt && txt->text() == b.answer;
        stopAt(markOf(blank), right ? kMarkRight : kMarkWrong);
        if (right) add(share);
      }
    } else if (t.type == 'C') {
      const int share = t.scores / static_cast<int>(t.choices.size());
      for (auto& c : t.choices) {
        const std::string group = ExamPaper::name(t, c.id);
        auto chosen = getRadioBox(group);
        bool right = false;
        if (chosen) {
          const std::string n = chosen->name();
          const auto a = n.find('_'), b = n.find('_', a + 1), d = n.find('_', b + 1);
          // The option's index stands between the second and third underscore: "C3_2_1_4" gives
          // "1". This relies on topic and group ids having no underscore of their own. A group
          // with nothing chosen counts as wrong.
          right = b != std::string::npos && n.substr(b + 1, d - b - 1) == std::to_string(c.destIndex);
        }
        stopAt(part(group), right ? kMarkRight : kMarkWrong);
        if (right) add(share);
        // The choice has been read by now; clearing comes after judging here, as it does for the
        // features below.
        clearedRadioBox(group);
      }
    }
  }
  for (auto& c : connects_) {
    for (auto& [left, right] : c.feature->getResult()) {
      stopAt(markOf(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(left)), right ? kMarkRight : kMarkWrong);
      if (right) add(c.share);
    }
    c.feature->cleared();
  }
  for (auto& d : drags_) {
    const bool right = d.feature->getResult();
    stopAt(markOf(d.box), right ? kMarkRight : kMarkWrong);
    if (right) add(d.share);
    d.feature->cleared();
  }
  return static_cast<int>(total);
}

// Clears the features but keeps them in their lists, so it can run on the exit button and again in
// `modExit`.
void ExamUI::release() {
  for (auto& c : connects_) c.feature->cleared();
  for (auto& d : drags_) d.feature->cleared();
}

// `bitmapUI` freezes the screen behind the panel and `entityUI` undoes it, so a new way for a
// panel to end has to call `entityUI` as well.
void ExamUI::openPanel(std::shared_ptr<AbstractIndeGUI> panel) {
  bitmapUI();
  panel_ = std::move(panel);
  addEvent(panel_->asModule(), "btn_close", rt::Listener::of(this, &ExamUI::onPanelClose));
  // A panel that cannot load (its art, or a reply such as the exam time's) must not leave the
  // paper frozen behind it: the paper comes back live and the child can try again or leave.
  if (auto loader = panel_->resourceLoader())
    addEvent(loader->getSender(), ResourceLoader::BATCH_FAILED, rt::Listener::of(this, &ExamUI::onPanelFailed));
}

void ExamUI::onPanelFailed(rt::Event&) {
  if (!panel_) return;
  // Moving the pointer out empties `panel_` at once, while the local one keeps the panel alive
  // through `close`. The listeners come off first, so a close event sent meanwhile cannot revive
  // the screen a second time.
  auto panel = std::move(panel_);
  removeEvent(panel->asModule(), "btn_close", rt::Listener::of(this, &ExamUI::onPanelClose));
  if (auto loader = panel->resourceLoader())
    removeEvent(loader->getSender(), ResourceLoader::BATCH_FAILED, rt::Listener::of(this, &ExamUI::onPanelFailed));
  panel->close();
  entityUI();
}

void ExamUI::onPanelClose(rt::Event&) {
  if (panel_) removeEvent(panel_->asModule(), "btn_close", rt::Listener::of(this, &ExamUI::onPanelClose));
  // Lets go of the panel while its close event is still being sent; `ExamPanel::closeWith` holds
  // itself alive for that.
  panel_.reset();
  entityUI();
}

// The clock, features and scroller are let go before the base class takes the screen down.
void ExamUI::modExit(rt::Event& e) {
  if (timer_) timer_->stop();
  release();
  scorl_.reset();
  AbstractGUI::modExit(e);
}
