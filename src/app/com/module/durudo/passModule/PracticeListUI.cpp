/*
 * Runs the practice room as a loop that leaves the room and comes back to it. A click hides the
 * room and starts a practice or a ranking; a finished practice goes to onPracticeComplete(), which
 * opens a result screen, at once or after the time has been recorded. From there the child either
 * plays again with the same object or reaches endPractice(), the single way back from a practice.
 * _currentPractice, result_ and rankList_ tell which stage is running, and the handlers test them,
 * so each must be reset when its stage ends.
 */
#include "com/module/durudo/passModule/PracticeListUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/AbstractPractice.hpp"
#include "com/module/durudo/courses/CourseFactory.hpp"
#include "com/module/durudo/courses/ICreator.hpp"
#include "com/module/durudo/newCourses/ArithmeticPractice.hpp"
#include "com/module/durudo/others_ui/Error_ui.hpp"
#include "com/module/durudo/others_ui/RankList_ui.hpp"
#include "com/module/durudo/passModule/PracticeReplies.hpp"
#include "com/module/durudo/passModule/PracticeResult_ui.hpp"
#include "com/module/durudo/taskModule/CourseController.hpp"
#include "com/utility/Util.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

namespace {
constexpr const char* kNamesId = "practiceName_xml";
constexpr unsigned kPractices = PracticeReplies::kPractices;

// The digit k of "play<k>_btn" / "rankList<k>_btn", or 0 for any other name.
unsigned slotOf(const std::string& name, const std::string& prefix) {
  // The length test comes first so that the index and substr stay in range: "play2_btn" is 4 + 5
  // characters long and gives 2, while "play4_btn" has the right shape but gives 0.
  if (name.size() != prefix.size() + 5 || name.rfind(prefix, 0) != 0 || name.substr(prefix.size() + 1) != "_btn")
    return 0;
  const char k = name[prefix.size()];
  return k >= '1' && k <= '0' + static_cast<int>(kPractices) ? static_cast<unsigned>(k - '0') : 0;
}
}  // namespace

PracticeListUI::PracticeListUI(unsigned id) : _courseID(id) {}
PracticeListUI::~PracticeListUI() = default;


void PracticeListUI::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + "/passModule/practiceList.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载界面资源..");
  _loader->add(XmlCommand::getPracticeName(_courseID), ResourceLoader::options(kNamesId, "xml"));
}

void PracticeListUI::AbstractIndeControl() {
  // Later courses have no creator: createPractice() builds their practices from the course number
  // alone.
  if (_courseID >= 1 && _courseID <= CourseFactory::kLastAuthoredCourse) _creator = CourseFactory::factory(_courseID);
  auto reply = _loader->getXML(kNamesId, true);
  const auto names = reply ? PracticeReplies::practiceNames(*reply) : std::vector<std::string>{};
  // With only two names the third field is emptied; the play buttons work by slot number and do
  // not need the names.
  for (unsigned k = 1; k <= kPractices; ++k)
    if (auto t = _ui->getChild<rt::TextField>("name" + std::to_string(k) + "_txt"))
      t->setText(k <= names.size() ? names[k - 1] : "");
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &PracticeListUI::onClick));
  // Added after the room's own first batch, whose failure is the opener's to handle.
  addEvent(_loader->getSender(), ResourceLoader::BATCH_FAILED, rt::Listener::of(this, &PracticeListUI::onRecordFailed));
}

void PracticeListUI::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& name = target->name();
  if (name == "exit_btn") {
    Mark::PNAME_MODULE = GlobalData::tempModule;
    exit();
    return;
  }
  // One practice or ranking at a time: the room is off the display while either runs.
  if (_currentPractice || rankList_) return;
  if (const unsigned k = slotOf(name, "play")) return play(k);
  if (const unsigned k = slotOf(name, "rankList")) return openRankList(k);
}

// ---- a practice ---------------------------------------------------------------------------------

void PracticeListUI::play(unsigned k) {
  // The root has to be set before the practice is made; PracticeFailed_ui also takes its art path
  // from it later.
  Mark::PNAME_MODULE = GlobalData::webModule;
  _practiceID = CourseController::practiceId(_courseID, k);
  _currentPractice = createPractice(k);
  if (!_currentPractice) {
    // A practice this build does not have: say so and stay in the room.
    rt::make<Error_ui>();
    return;
  }
  // Only after the null test, so that a practice that does not exist leaves the room on display.
  hide();
  auto m = _currentPractice->asModule();
  addEvent(m, UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &PracticeListUI::onPracticeShown));
  addEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &PracticeListUI::onPracticeExit));
  addEvent(m, UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &PracticeListUI::onPracticeComplete));
}

std::shared_ptr<AbstractPractice> PracticeListUI::createPractice(unsigned k) {
  // Course 0 also lands here and gets null, since it never received a creator.
  if (_courseID <= CourseFactory::kLastAuthoredCourse) {
    if (!_creator) return nullptr;
    return k == 1 ? _creator->createPracticeA() : k == 2 ? _creator->createPracticeB() : _creator->createPracticeC();
  }
  if (_courseID > ArithmeticPractice::kLastCourse) return nullptr;
  if (k == 1) return rt::make<ArithmeticPractice1UI>(_courseID);
  if (k == 2) return rt::make<ArithmeticPractice2UI>(_courseID);
  return rt::make<ArithmeticPractice3UI>(_courseID);
}

// The opener's snapshot is kept until the practice is on stage.
void PracticeListUI::onPracticeShown(rt::Event&) { Util::clearGlobalBitmap(); }

void PracticeListUI::onPracticeExit(rt::Event&) { endPractice(); }

void PracticeListUI::onPracticeComplete(rt::Event& e) {
  PracticeResult result;
  // any_cast on a pointer gives null for missing or foreign data instead of throwing, and result
  // then keeps its defaults.
  if (const auto* r = std::any_cast<PracticeResult>(&e.data)) result = *r;
  _score = result.score;
  _time = result.time;
  if (_score != AbstractPractice::totalScore) {
    openResult(rt::make<passModule::PracticeFailed_ui>(_score, _time));
    return;
  }
  // The pass screen asks how this time compares, so the time is recorded first.
  _loader->callBack(guarded([this] { onTimeRecorded(); }));
  _loader->add(XmlCommand::recordPracticeTime(_practiceID, _time), ResourceLoader::options("practiceTime_xml", "xml"));
  _loader->start();
}

// A refused time (the error popup is up) or a pass screen that cannot load would leave the child
// on a frozen picture for good: the practice ends and the room comes back instead.
void PracticeListUI::onRecordFailed(rt::Event&) {
  // Once a result screen is open, its own failures go to onResultFailed().
  if (_currentPractice && !result_) endPractice();
}

void PracticeListUI::onResultFailed(rt::Event&) {
  if (!result_ || result_->isBuilt()) return;
  // Holds the screen past the reset in stopListeningToResult(), so that it can still be closed.
  auto screen = result_;
  stopListeningToResult();
  screen->close();
  endPractice();
}

void PracticeListUI::onTimeRecorded() {
  _loader->getXML("practiceTime_xml", true);
  // _time stays in milliseconds; PracticePass_ui converts it for display and sends the raw value.
  openResult(rt::make<passModule::PracticePass_ui>(_score, _time, _practiceID));
}

void PracticeListUI::openResult(const std::shared_ptr<AbstractIndeGUI>& screen) {
  result_ = screen;
  if (auto loader = result_->resourceLoader())
    addEvent(loader->getSender(), ResourceLoader::BATCH_FAILED, rt::Listener::of(this, &PracticeListUI::onResultFailed));
  addEvent(result_, passModule::BTN_EXIT, rt::Listener::of(this, &PracticeListUI::onResultExit));
  addEvent(result_, passModule::BTN_PLAYAGAIN, rt::Listener::of(this, &PracticeListUI::onResultPlayAgain));
}

void PracticeListUI::stopListeningToResult() {
  if (!result_) return;
  if (auto loader = result_->resourceLoader())
    removeEvent(loader->getSender(), ResourceLoader::BATCH_FAILED, rt::Listener::of(this, &PracticeListUI::onResultFailed));
  removeEvent(result_, passModule::BTN_EXIT, rt::Listener::of(this, &PracticeListUI::onResultExit));
  removeEvent(result_, passModule::BTN_PLAYAGAIN, rt::Listener::of(this, &PracticeListUI::onResultPlayAgain));
  result_.reset();
}

void PracticeListUI::onResultExit(rt::Event&) {
  stopListeningToResult();
  endPractice();
}

// The listeners on the practice stay, so its next result comes back to onPracticeComplete().
// result_ is cleared first, because onRecordFailed() does nothing while it is set.
void PracticeListUI::onResultPlayAgain(rt::Event&) {
  stopListeningToResult();
  if (_currentPractice) _currentPractice->again();
}

// The practice is over for good: let it go and bring the room back over a fresh snapshot.
void PracticeListUI::endPractice() {
  // Listeners called below may let go of the room; this keeps it alive to the end.
  auto keep = keepAlive();
  if (_currentPractice) {
    auto m = _currentPractice->asModule();
    // Removed before moduleCleared(), so an event sent while the practice clears up cannot lead
    // back into endPractice().
    removeEvent(m, UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &PracticeListUI::onPracticeShown));
    removeEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &PracticeListUI::onPracticeExit));
    removeEvent(m, UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &PracticeListUI::onPracticeComplete));
    _currentPractice->moduleCleared();
    _currentPractice.reset();
  }
  Util::clearGlobalBitmap();
  // Comes before showRoom(), so that the opener takes its snapshot without the room in it.
  dispatchEvent(UIEvent(UIEvent::MODULE_BITMAP));
  showRoom();
}

// Puts back the clip that hide() removed; its names and listeners are still set, so nothing is
// loaded again.
void PracticeListUI::showRoom() {
  if (_ui && GlobalData::mainUI) GlobalData::mainUI->addChild(_ui);
}

// ---- the ranking of a practice --------------------------------------------------------------------

void PracticeListUI::openRankList(unsigned k) {
  hide();
  // Sharing _practiceID with play() works because onClick() lets no ranking open during a
  // practice.
  _practiceID = CourseController::practiceId(_courseID, k);
  rankList_ = rt::make<RankList_ui>(_practiceID);
  addEvent(rankList_, RankList_ui::BTN_CLOSE, rt::Listener::of(this, &PracticeListUI::onRankListClosed));
  // Held apart from the ranking, so the failure listener can be taken off the same loader after
  // the ranking has closed.
  rankLoader_ = rankList_->resourceLoader();
  if (rankLoader_)
    addEvent(rankLoader_->getSender(), ResourceLoader::BATCH_FAILED, rt::Listener::of(this, &PracticeListUI::onRankListFailed));
}

void PracticeListUI::onRankListClosed(rt::Event&) {
  removeEvent(rankList_, RankList_ui::BTN_CLOSE, rt::Listener::of(this, &PracticeListUI::onRankListClosed));
  if (rankLoader_)
    removeEvent(rankLoader_->getSender(), ResourceLoader::BATCH_FAILED, rt::Listener::of(this, &PracticeListUI::onRankListFailed));
  rankLoader_.reset();
  rankList_.reset();
  showRoom();
}

// A ranking whose first page cannot load never shows: the room comes back in its place. A later
// page that fails leaves the ranking open, so the child can page back.
void PracticeListUI::onRankListFailed(rt::Event& e) {
  if (!rankList_ || rankList_->isBuilt()) return;
  auto list = rankList_;
  list->close();
  onRankListClosed(e);
}
