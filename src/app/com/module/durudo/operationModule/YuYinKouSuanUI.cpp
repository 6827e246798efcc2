/*
 * Drives a drill that loops through setQuestion and answer: the first draws, shows and speaks a
 * question and opens input, and the second closes input, judges what was typed and starts the
 * effect clip. Scripts that AbstractControl puts on the clip's "rightOver" and "wrongOver" frames
 * call setQuestion again, so the clip's playback paces the loop. The menu, question and tally
 * panels are taken on and off the display list while members keep hold of them. The flag waiting_
 * and the stage's Enter listener have to be switched together, or one question could be judged
 * twice.
 */
#include "com/module/durudo/operationModule/YuYinKouSuanUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/utility/Arithmetic.hpp"
#include "com/utility/SoundMerge.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/number_text.hpp"
#include "rt/core/timer.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"
#include "rt/text/text_format.hpp"

namespace {
constexpr double kWordPause = 40;    // ms after every word
constexpr int kOpenEndFrame = 69;    // the effect clip's opening ends here and goes back to frame 1
constexpr int kAnswerLimit = 100;    // answers are below this
constexpr uint32_t kBlack = 0x000000, kRed = 0xFF0000;
// Paired by index with kOperatorFiles: "jia.mp3" is loaded under the id "jiaSound". speechWords
// spells the same ids, so a change here must be made there too.
const char* const kOperatorWords[] = {"jiaSound", "jianSound", "chengSound", "dengyuSound", "chuyiSound"};
const char* const kOperatorFiles[] = {"jia", "jian", "cheng", "dengyu", "chuyi"};

// Addition or subtraction within `max`, chosen anew each time (1 means addition).
Question eitherWithin(int max) {
  return Util::getRandom(1) == 1 ? Arithmetic::fun1(max, 0, true) : Arithmetic::fun2(max);
}

// Both steps are needed: the default format colours text set afterwards, as when setQuestion
// clears the field, and the patch recolours text already there, as when answer has just written
// the result.
void setColor(rt::TextField& f, uint32_t color) {
  rt::TextFormat format = f.defaultTextFormat();
  format.color = color;
  f.setDefaultTextFormat(format);
  rt::TextFormatPatch patch;
  patch.color = color;
  f.setTextFormat(patch);
}
}  // namespace

YuYinKouSuanUI::YuYinKouSuanUI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGUI(std::move(lastUI)) {}

// The clock's tick listener is bound to this object, so the clock must not run on after it.
YuYinKouSuanUI::~YuYinKouSuanUI() {
  if (clock_) clock_->stop();
}

// A type outside 1 to 12, such as the -1 that type_ holds while the menu shows, gives an empty
// Question, which setQuestion and speechWords detect by its size.
Question YuYinKouSuanUI::question(int type) {
  switch (type) {
    case 1: return eitherWithin(5);
    case 2: return Arithmetic::fun1(10, 0, true);
    case 3: return Arithmetic::fun2(10);
    case 4: return eitherWithin(10);
    case 5: return Arithmetic::fun1(20, 0, true);
    case 6: return Arithmetic::fun2(20);
    case 7: return eitherWithin(20);
    case 8: return Arithmetic::fun1(50, 0, true);
    case 9: return Arithmetic::fun2(50);
    case 10: return eitherWithin(50);
    case 11: return Arithmetic::fun3(9, 1);
    case 12: return Arithmetic::fun4(9);
    default: return {};
  }
}

// One word for 0 to 9 and for whole tens, otherwise tens and then units: 40 gives "40Sound", 13
// gives "10Sound" and "3Sound". The split suits numbers below 100; 123 would ask for "120Sound",
// an id AbstractAdd does not load.
std::vector<std::string> YuYinKouSuanUI::numberWords(int n) {
  if (n < 10 || n % 10 == 0) return {std::to_string(n) + "Sound"};
  return {std::to_string(n - n % 10) + "Sound", std::to_string(n % 10) + "Sound"};
}

// For 13 + 5 the ids are "10Sound", "3Sound", "jiaSound", "5Sound", "dengyuSound". A glyph other
// than plus, minus or times is spoken as division.
std::vector<std::string> YuYinKouSuanUI::speechWords(const Question& q) {
  if (q.size() < 3 || q.operator_.empty()) return {};
  std::vector<std::string> words = numberWords(static_cast<int>(q[0]));
  const std::string& glyph = q.operator_[0];
  words.push_back(glyph == Arithmetic::PLUS    ? "jiaSound"
                  : glyph == Arithmetic::MINUS ? "jianSound"
                  : glyph == Arithmetic::TIMES ? "chengSound"
                                               : "chuyiSound");
  for (auto& w : numberWords(static_cast<int>(q[1]))) words.push_back(std::move(w));
  words.emplace_back("dengyuSound");
  return words;
}

void YuYinKouSuanUI::AbstractAdd() {
  _loader->add(GlobalData::tempModule + "/operationModule/yuyinkousuan.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载语音口算界面..");
  const std::string mp3 = Mark::PNAME_LIB + "/mp3/";
  for (int k = 0; k < 5; ++k)
    _loader->add(mp3 + kOperatorFiles[k] + ".mp3", ResourceLoader::options(kOperatorWords[k]), "正在加载声音资源..");
  // The ids "rightSound0" to "rightSound3" and their "wrong" counterparts are put together again
  // in answer from the verdict and a random number.
  for (const char* kind : {"right", "wrong"})
    for (int k = 0; k <= 3; ++k)
      _loader->add(mp3 + kind + std::to_string(k) + ".mp3",
                   ResourceLoader::options(std::string(kind) + "Sound" + std::to_string(k)), "正在加载声音资源..");
  // The operands' words: 0 to 9 and the whole tens to 80.
  for (int n = 0; n <= 80; n += n < 10 ? 1 : 10)
    _loader->add(mp3 + std::to_string(n) + ".mp3", ResourceLoader::options(std::to_string(n) + "Sound"),
                 "正在加载声音资源..");
}

std::shared_ptr<rt::MovieClip> YuYinKouSuanUI::panel(const std::string& name) const {
  return _ui ? _ui->getChild<rt::MovieClip>(name) : nullptr;
}

// Searches questions_ itself, so a field is found even while that panel is off the display list.
// The result is null when the panel or the field is absent, and callers check for it.
std::shared_ptr<rt::TextField> YuYinKouSuanUI::field(const std::string& name) const {
  return questions_ ? questions_->getChild<rt::TextField>(name) : nullptr;
}

void YuYinKouSuanUI::AbstractControl() {
  menu_ = panel("ui1");
  questions_ = panel("ui2");
  tally_ = panel("ui3");
  caret_ = _ui->getChildByName("cursor_mc");
  moveCaret(kCaretHidden);
  if (auto answerField = field("answer_txt")) {
    answerField->setType(rt::TextFieldType::Dynamic);
    answerField->setRestrict("0-9");
    addEvent(answerField, rt::events::kClick, rt::Listener::of(this, &YuYinKouSuanUI::onAnswerTap));
  }
  if (questions_) effect_ = questions_->getChild<rt::MovieClip>("effect_mc");
  if (effect_) {
    // A raw pointer, so that the script stored for the clip does not hold a shared reference to
    // the clip itself.
    auto* fx = effect_.get();
    // addScript counts frames from 0 while the clip counts from 1, hence 68 for frame 69 here and
    // at - 1 for the labels below.
    addScript(effect_, kOpenEndFrame - 1, [fx] { fx->gotoAndStop(1); });
    // These two scripts are what moves the drill on after an answer. A label the clip lacks is
    // skipped.
    for (const char* label : {"rightOver", "wrongOver"})
      if (const int at = effect_->frameOfLabel(label); at > 0) addScript(effect_, at - 1, [this] { setQuestion(true); });
  }
  showPage(1);
  type_ = -1;
  clock_ = std::make_shared<rt::Timer>(1000);
  addEvent(clock_, "timer", rt::Listener::of(this, &YuYinKouSuanUI::onTick));
  // The art arrives with all the panels in place; only the menu stays. The members keep the other
  // two alive until putBelowCaret or endRun adds them again.
  for (auto& p : {questions_, tally_})
    if (p && p->parent()) p->parent()->removeChild(p.get());
  if (menu_) addEvent(menu_, rt::events::kClick, rt::Listener::of(this, &YuYinKouSuanUI::onMenuClick));
  if (questions_) addEvent(questions_, rt::events::kClick, rt::Listener::of(this, &YuYinKouSuanUI::onQuestionClick));
  if (tally_) addEvent(tally_, rt::events::kClick, rt::Listener::of(this, &YuYinKouSuanUI::onTallyClick));
}

// Pages are the menu clip's frames, from 1 to totalFrames. With three frames, page 1 hides
// "pageUp_btn" and page 3 hides "pageNext_btn".
void YuYinKouSuanUI::showPage(int page) {
  if (!menu_) return;
  menu_->gotoAndStop(page);
  if (auto up = menu_->getChildByName("pageUp_btn")) up->setVisible(page > 1);
  if (auto next = menu_->getChildByName("pageNext_btn")) next->setVisible(page < menu_->totalFrames());
}

// ---- the type menu ------------------------------------------------------------------------------

void YuYinKouSuanUI::onMenuClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target || !menu_) return;
  const std::string name = target->name();
  // Holds the screen until the handler returns, since exit() may let go of it.
  auto keep = keepAlive();
  if (name == "pageNext_btn") {
    if (menu_->currentFrame() < menu_->totalFrames()) showPage(menu_->currentFrame() + 1);
  } else if (name == "pageUp_btn") {
    if (menu_->currentFrame() > 1) showPage(menu_->currentFrame() - 1);
  } else if (name == "exit_btn") {
    stopSounds();
    exit();
  } else if (name.rfind("btn", 0) == 0) {
    int type = 0;
    try {
      // "btn7" gives type 7; "btn" with no digits after it throws and is ignored, and "btn13"
      // fails the range check.
      type = std::stoi(name.substr(3));
    } catch (const std::exception&) {
      return;
    }
    if (type < 1 || type > kTypes) return;
    // Must be set before setQuestion, which draws from type_.
    type_ = type;
    if (menu_->parent()) menu_->parent()->removeChild(menu_.get());
    putBelowCaret(questions_);
    resetCounters();
    setQuestion(true);
  }
}

// ---- the question panel -------------------------------------------------------------------------

void YuYinKouSuanUI::onQuestionClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target || !waiting_) return;
  const std::string name = target->name();
  // Exactly six characters, so "input7" types 7 and a longer name such as "input10" matches
  // nothing.
  if (name.size() == 6 && name.rfind("input", 0) == 0 && name[5] >= '0' && name[5] <= '9') {
    typeDigit(name[5] - '0');
  } else if (name == "cancel_btn") {
    if (auto f = field("answer_txt")) f->setText("");
    moveCaret(kCaretStart);
  } else if (name == "sure_btn") {
    answer();
    moveCaret(kCaretHidden);
  } else if (name == "over_btn") {
    endRun();
  }
}

// Appends the digit by value, not as text: "4" then 2 gives 42, a further 5 would make 425 and is
// dropped, and "0" then 7 gives "7". The limit also keeps std::stoi and the multiplication far
// from overflow.
void YuYinKouSuanUI::typeDigit(int digit) {
  auto f = field("answer_txt");
  if (!f) return;
  const std::string now = f->text();
  const int value = (now.empty() ? 0 : std::stoi(now)) * 10 + digit;
  if (value >= kAnswerLimit) return;
  f->setText(std::to_string(value));
  // The caret follows the digits only once the field has been tapped; until then it stays where
  // setQuestion put it.
  if (tapped_) moveCaret(f->localToGlobal({f->textWidth() + 2, 0}).x);
}

void YuYinKouSuanUI::onAnswerTap(rt::Event& e) {
  // Keeps the tap from also reaching onQuestionClick, which listens on the panel around the field.
  e.stopPropagation();
  auto f = field("answer_txt");
  if (!f || !caret_) return;
  tapped_ = true;
  const rt::Point at = f->localToGlobal({f->textWidth() + 10, 6});
  caret_->setX(at.x);
  caret_->setY(at.y);
  // Adding the caret again brings it to the top of _ui, above the panel.
  _ui->addChild(caret_);
}

void YuYinKouSuanUI::onKey(rt::Event& e) {
  auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
  if (!key || key->keyCode != rt::keys::kEnter || !waiting_) return;
  answer();
  // Takes the focus off the answer field once it is judged; setQuestion gives it back with the
  // next question.
  if (GlobalData::mainStage) GlobalData::mainStage->setFocus(nullptr);
}

// Removal works because the listener is rebuilt from the same object and method as the one that
// was added. The listener sits on the stage, not on this screen's own clips, so it has to be taken
// off explicitly.
void YuYinKouSuanUI::listenForEnter(bool on) {
  if (!GlobalData::mainStage) return;
  const auto listener = rt::Listener::of(this, &YuYinKouSuanUI::onKey);
  if (on)
    addEvent(GlobalData::mainStage, rt::events::kKeyDown, listener);
  else
    removeEvent(GlobalData::mainStage, rt::events::kKeyDown, listener);
}

// Switching off mouseChildren stops the buttons from being click targets, but the panel itself can
// still be clicked; waiting_ covers that case and the Enter key.
void YuYinKouSuanUI::setPanelInput(bool on) {
  waiting_ = on;
  if (questions_) questions_->setMouseChildren(on);
}

// Inserting at the caret's index pushes the caret up by one: with the caret at 3, the clip takes 3
// and the caret moves to 4. With no caret index the clip goes on top.
void YuYinKouSuanUI::putBelowCaret(const std::shared_ptr<rt::MovieClip>& clip) {
  if (!clip) return;
  const int caretAt = caret_ ? _ui->getChildIndex(caret_.get()) : -1;
  _ui->addChildAt(clip, caretAt < 0 ? _ui->numChildren() : caretAt);
}

void YuYinKouSuanUI::moveCaret(double x) {
  if (caret_) caret_->setX(x);
}

void YuYinKouSuanUI::resetCounters() {
  seconds_ = right_ = wrong_ = 0;
  if (auto t = field("time_txt")) t->setText("00:00:00");
  if (clock_) {
    clock_->reset();
    clock_->start();
  }
}

void YuYinKouSuanUI::onTick(rt::Event&) {
  ++seconds_;
  if (auto t = field("time_txt")) t->setText(Util::timeConversion(seconds_));
}

// With fresh false, current_ and speech_ are reused and only the field, effect, input and caret
// are set up again. With fresh true an empty question returns early, before input is opened.
void YuYinKouSuanUI::setQuestion(bool fresh) {
  if (fresh) {
    current_ = question(type_);
    if (current_.size() < 3 || current_.operator_.empty()) return;
    if (auto t = field("timu_txt"))
      t->setText(rt::numberText(current_[0]) + " " + current_.operator_[0] + " " + rt::numberText(current_[1]) + " =");
    words_ = speechWords(current_);
    std::vector<std::shared_ptr<rt::Sound>> sounds;
    // A word whose sound is not loaded is left out, and the pauses are counted from the sounds
    // found, so the two lists stay the same length.
    for (const auto& id : words_)
      if (auto s = _loader ? _loader->getSound(id) : nullptr) sounds.push_back(std::move(s));
    // Silences the previous question before its player is replaced.
    if (speech_) speech_->stop();
    speech_ = std::make_shared<SoundMerge>(sounds, std::vector<double>(sounds.size(), kWordPause));
  }
  if (auto f = field("answer_txt")) {
    setColor(*f, kBlack);
    f->setText("");
    if (GlobalData::mainStage) GlobalData::mainStage->setFocus(f.get());
  }
  // Starts the opening at frame 2, because frame 1 is the resting frame that the script at
  // kOpenEndFrame returns to.
  if (effect_) effect_->gotoAndPlay(2);
  setPanelInput(true);
  if (speech_) {
    // A repeated question comes with a player that has already run, so it is rewound before
    // playing.
    speech_->stop();
    speech_->reset();
    speech_->play();
  }
  listenForEnter(true);
  moveCaret(kCaretStart);
}

// Input is closed before judging, so no second tap or Enter can count the same question again
// while the effect plays. An empty field counts as wrong, and testing for it first keeps std::stod
// from throwing on an empty string.
void YuYinKouSuanUI::answer() {
  if (speech_) speech_->stop();
  setPanelInput(false);
  listenForEnter(false);
  auto f = field("answer_txt");
  const std::string typed = f ? f->text() : "";
  const bool right = !typed.empty() && current_.size() >= 3 && std::stod(typed) == current_.result();
  const int k = static_cast<int>(Util::getRandom(3));
  const std::string kind = right ? "right" : "wrong";
  if (auto s = _loader ? _loader->getSound(kind + "Sound" + std::to_string(k)) : nullptr) {
    feedback_ = std::make_shared<SoundUnit>(s);
    feedback_->play();
  }
  // The verdict doubles as the frame label to play from; reaching the matching "Over" label brings
  // the next question.
  if (effect_) effect_->gotoAndPlay(kind);
  if (right) {
    ++right_;
  } else {
    ++wrong_;
    // After a wrong answer the field shows the correct result in red until setQuestion clears it
    // and restores black.
    if (f && current_.size() >= 3) {
      f->setText(rt::numberText(current_.result()));
      setColor(*f, kRed);
    }
  }
}

// Leaves the question panel, current_ and speech_ in place beneath the tally, which lets
// "again_btn" ask the same question again. An unanswered question adds to neither count.
void YuYinKouSuanUI::endRun() {
  if (clock_) clock_->stop();
  if (speech_) speech_->stop();
  setPanelInput(false);
  listenForEnter(false);
  if (effect_) effect_->gotoAndStop(1);
  if (tally_) {
    if (auto t = tally_->getChild<rt::TextField>("rightNum_txt")) t->setText(std::to_string(right_));
    if (auto t = tally_->getChild<rt::TextField>("wrongNum_txt")) t->setText(std::to_string(wrong_));
    _ui->addChild(tally_);
  }
}

// ---- the tally ----------------------------------------------------------------------------------

void YuYinKouSuanUI::onTallyClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string name = target->name();
  if (name == "again_btn") {
    if (tally_ && tally_->parent()) tally_->parent()->removeChild(tally_.get());
    resetCounters();
    setQuestion(false);
  } else if (name == "exit_btn") {
    // Back to the menu, which still stands on the page it was left on.
    for (auto& p : {questions_, tally_})
      if (p && p->parent()) p->parent()->removeChild(p.get());
    putBelowCaret(menu_);
    moveCaret(kCaretHidden);
    type_ = -1;
  }
}

// Besides the sounds this stops the clock and drops the Enter listener. It can run twice on the
// way out, from "exit_btn" and from modExit, so each step must bear repeating.
void YuYinKouSuanUI::stopSounds() {
  if (clock_) clock_->stop();
  if (speech_) speech_->stop();
  if (feedback_) feedback_->stop();
  listenForEnter(false);
}

void YuYinKouSuanUI::modExit(rt::Event& e) {
  stopSounds();
  AbstractGUI::modExit(e);
}
