/*
 * Reads the school, assignment and review replies, decides which of the two courses can be
 * started, and runs them from one screen. An assignment creates a teaching, whose completion opens
 * the end screen; that screen either repeats the teaching or clears it and brings this screen
 * back. A review goes through FreeMode instead and returns through its end event. The members
 * teaching_, over_ and reviewing_ record what is running, and they guard against starting or
 * opening the same thing twice.
 */
#include "com/module/school/SchoolLearnStart.hpp"


#include "com/core/Dialog.hpp"
#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommandSchool.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/AbstractTeaching.hpp"
#include "com/module/durudo/LearningState.hpp"
#include "com/module/durudo/courses/CourseFactory.hpp"
#include "com/module/durudo/courses/ICreator.hpp"
#include "com/module/durudo/freeCourses/FreeMode.hpp"
#include "com/module/durudo/newCourses/ArithmeticPractice.hpp"
#include "com/module/durudo/newCourses/TeachingUI.hpp"
#include "com/module/school/SchoolLearnOver.hpp"
#include "com/module/school/SchoolReply.hpp"
#include "com/utility/Util.hpp"
#include "loading/AsynLoader.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

namespace {
constexpr const char* kSchoolId = "getSchoolInfo";
constexpr const char* kAssignmentId = "getSchoolSX";
constexpr const char* kReviewId = "getSchoolSXFX";

// A null reply and an absent element both read as an empty string, which is distinct from the "0"
// tested for the school and class ids.
std::string field(const std::shared_ptr<pugi::xml_document>& reply, const char* name) {
  return reply ? LearningState::root(*reply).child(name).text().get() : "";
}

void setText(const std::shared_ptr<rt::MovieClip>& ui, const char* name, const std::string& text) {
  if (auto t = ui->getChild<rt::TextField>(name)) t->setText(text);
}

void showChild(const std::shared_ptr<rt::MovieClip>& ui, const char* name, bool on) {
  if (auto d = ui->getChild<rt::DisplayObject>(name)) d->setVisible(on);
}
}  // namespace

SchoolLearnStart::SchoolLearnStart() = default;
SchoolLearnStart::~SchoolLearnStart() = default;

std::string SchoolLearnStart::artAddress() { return GlobalData::localModule + "/school/SchoolLearnStart.art"; }

// Takes the pointer by reference so that the caller's own _ui is replaced. If the linkage yields
// no movie clip, the art's root stays in use.
void SchoolLearnStart::showLinkage(std::shared_ptr<rt::MovieClip>& ui, const char* linkage) {
  if (!ui) return;
  if (auto made = std::dynamic_pointer_cast<rt::MovieClip>(Util::getClass(linkage, ui.get()))) ui = made;
}

void SchoolLearnStart::AbstractAdd() {
  Mark::PNAME_MODULE = GlobalData::webModule;
  _loader->add(XmlCommandSchool::getCmd("getSchoolInfo", GlobalData::UID), ResourceLoader::options(kSchoolId, "xml"),
               "正在读取学校和班级信息..");
  _loader->add(XmlCommandSchool::getCmd("getSchoolSX"), ResourceLoader::options(kAssignmentId, "xml"));
  _loader->add(XmlCommandSchool::getCmd("getSchoolSXFX"), ResourceLoader::options(kReviewId, "xml"));
  _loader->add(artAddress(), ResourceLoader::options(Mark::UI_ID), "正在加载UI资源..");
  _loader->CheckError(false);
}

void SchoolLearnStart::AbstractIndeControl() {
  showLinkage(_ui, kLinkage);
  school_ = _loader->getXML(kSchoolId, true);
  assignment_ = _loader->getXML(kAssignmentId, true);
  review_ = _loader->getXML(kReviewId, true);
  if (!SchoolReply::succeeded(school_.get())) return closeWith(kNoSchoolInfo);
  // The school comes before the class: without either, the school's message shows.
  if (field(school_, "SchoolId") == "0") return closeWith(kNoSchool);
  if (field(school_, "ClassId") == "0") return closeWith(kNoClass);
  // From here on a non-null assignment_ or review_ means a successful reply naming a course in
  // range. The buttons, the text and the click handlers therefore test only the pointer.
  if (!SchoolReply::succeeded(assignment_.get()) || !SchoolReply::courseOf(assignment_.get())) assignment_.reset();
  if (!SchoolReply::succeeded(review_.get()) || !SchoolReply::courseOf(review_.get())) review_.reset();
  showChild(_ui, "btnStart", assignment_ != nullptr);
  setText(_ui, "txtBody", assignment_ ? field(assignment_, "Chapters_name") : kNoAssignmentText);
  showChild(_ui, "btnFX", review_ != nullptr);
  setText(_ui, "txtName", GlobalData::userBbName);
  setText(_ui, "txtSchool", field(school_, "SchoolName"));
  setText(_ui, "txtClassName", field(school_, "ClassName"));
  // Leaves before the click listener and the head are set up; one available course is enough to
  // stay open.
  if (!assignment_ && !review_) return closeWith(kNothingToDo);
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &SchoolLearnStart::onClick));
  showHead();
}

// Closes first, so the menu and the map are live beneath the message.
void SchoolLearnStart::closeWith(const std::string& message) {
  // Close and the dispatch may both release the screen, so it is held until the message is shown.
  auto keep = keepAlive();
  close();
  dispatchEvent(UIEvent(Event_CLOSE));
  rt::make<Dialog>()->Show(GlobalData::DisplayOC ? GlobalData::DisplayOC : GlobalData::mainUI, Dialog::DialogType_Exit,
                           message);
}

void SchoolLearnStart::showHead() {
  auto holder = _ui->getChild<rt::DisplayObjectContainer>("mcHead");
  if (!holder) return;
  // A copy of the loaded avatar; without one (the login leaves an empty picture until the hub has
  // loaded it) the girl's or the boy's head.
  const bool picture = GlobalData::UserFace && !GlobalData::UserFace->empty();
  // Passes 3 for a loaded avatar, otherwise 0 when userSex is 0 and 1 for any other value.
  auto head = Util::getHead(picture ? 3 : GlobalData::userSex == 0 ? 0 : 1);
  if (!head) return;
  // Kept as a member so the loader outlives this call.
  heads_ = std::make_unique<AsynLoader>();
  heads_->AddLocal(holder, head);
}

void SchoolLearnStart::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& name = target->name();
  if (name == "BtnClose") {
    auto keep = keepAlive();
    close();
    dispatchEvent(UIEvent(Event_CLOSE));
  } else if (name == "btnStart") {
    // While a teaching exists, further clicks do nothing; onOverClose clears it, which makes the
    // button work again.
    if (assignment_ && !teaching_) startAssignment();
  } else if (name == "btnFX") {
    if (!review_) {
      rt::make<Dialog>()->Show(GlobalData::DisplayOC ? GlobalData::DisplayOC : GlobalData::mainUI,
                               Dialog::DialogType_AutoExit, kNoReview);
      return;
    }
    if (!reviewing_) startReview();
  }
}

// ---- the assignment: the course's teaching, without touching the learning state ----------------

void SchoolLearnStart::startAssignment() {
  // Courses up to kLastAuthoredCourse get their teaching from a creator, later ones from the
  // general TeachingUI. The creator can be kept for later starts because the assignment does not
  // change after the screen has opened.
  const unsigned c = SchoolReply::courseOf(assignment_.get());
  if (c <= CourseFactory::kLastAuthoredCourse) {
    if (!_creator) _creator = CourseFactory::factory(c);
    if (_creator) teaching_ = _creator->createTeaching();
  } else {
    teaching_ = rt::make<TeachingUI>(c);
  }
  // The factory or the creator may give nothing. This is tested before bitmapUI, so the screen
  // stays usable beneath the message.
  if (!teaching_) {
    rt::make<Dialog>()->Show(GlobalData::DisplayOC ? GlobalData::DisplayOC : GlobalData::mainUI,
                             Dialog::DialogType_AutoExit, kNoReview);
    return;
  }
  // Paired with the entityUI call in onOverClose, which ends the run.
  bitmapUI();
  addEvent(teaching_->asModule(), UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &SchoolLearnStart::onTeachingComplete));
}

void SchoolLearnStart::onTeachingComplete(rt::Event&) {
  // A repeated completion while the end screen is open must not create a second one. The listener
  // on the teaching stays registered, so a replay's completion arrives here too.
  if (over_) return;
  over_ = rt::make<SchoolLearnOver>();
  addEvent(over_, SchoolLearnOver::Event_Close, rt::Listener::of(this, &SchoolLearnStart::onOverClose));
  addEvent(over_, SchoolLearnOver::Event_Again, rt::Listener::of(this, &SchoolLearnStart::onOverAgain));
}

// Resetting over_ also lets the next completion open a new end screen. The old one is still
// dispatching at this point and survives through the handle held in its own finish.
void SchoolLearnStart::stopListeningToOver() {
  if (!over_) return;
  removeEvent(over_, SchoolLearnOver::Event_Close, rt::Listener::of(this, &SchoolLearnStart::onOverClose));
  removeEvent(over_, SchoolLearnOver::Event_Again, rt::Listener::of(this, &SchoolLearnStart::onOverAgain));
  over_.reset();
}

void SchoolLearnStart::onOverClose(rt::Event&) {
  stopListeningToOver();
  if (teaching_) {
    // Removed before moduleCleared, so that nothing sent during clearing can reopen the end
    // screen.
    removeEvent(teaching_->asModule(), UIEvent::MODULE_COMPLETE,
                rt::Listener::of(this, &SchoolLearnStart::onTeachingComplete));
    teaching_->moduleCleared();
    teaching_.reset();
  }
  entityUI();
}

void SchoolLearnStart::onOverAgain(rt::Event&) {
  stopListeningToOver();
  // The existing teaching is replayed with its completion listener still in place, so nothing is
  // registered twice.
  if (teaching_) teaching_->again();
  else startAssignment();
}

// ---- the review: a free replay of the course ------------------------------------------------------

void SchoolLearnStart::startReview() {
  // Cannot be 0 here: AbstractIndeControl dropped a review without a valid course, and onClick
  // checks the pointer.
  const unsigned c = SchoolReply::courseOf(review_.get());
  bitmapUI();
  reviewing_ = true;
  // Made once and kept for later reviews; onReviewEnd dereferences it, so it must exist before the
  // run starts.
  if (!stateWriter_) stateWriter_ = FreeMode::makeWriter();
  reviewEnd_ = FreeMode::begin(c);
  // Registered between begin, which supplies the dispatcher, and run, so that even an immediate
  // end is heard.
  addEvent(reviewEnd_, UIEvent::MODULE_EXIT, rt::Listener::of(this, &SchoolLearnStart::onReviewEnd));
  FreeMode::run();
}

// The course and stage from before the review come back, and the service is told the same.
void SchoolLearnStart::onReviewEnd(rt::Event&) {
  // Without this, a later review on the same dispatcher could reach the handler through a stale
  // registration.
  removeEvent(reviewEnd_, UIEvent::MODULE_EXIT, rt::Listener::of(this, &SchoolLearnStart::onReviewEnd));
  reviewEnd_.reset();
  reviewing_ = false;
  FreeMode::end(*stateWriter_);
  entityUI();
}
