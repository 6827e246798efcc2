/*
 * Chooses a teaching stage by course number, puts up an end screen when the stage completes, and
 * ends the replay once. onAgain and onExit both drop the end screen first, so a later completion
 * can build a fresh one. Exit, logout and a course with no stage all meet in moduleExit.
 */
#include "com/module/durudo/freeCourses/FCManager.hpp"

#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/AbstractTeaching.hpp"
#include "com/module/durudo/courses/CourseFactory.hpp"
#include "com/module/durudo/courses/ICreator.hpp"
#include "com/module/durudo/freeCourses/TeachingOver_ui.hpp"
#include "com/module/durudo/newCourses/ArithmeticPractice.hpp"
#include "com/module/durudo/newCourses/TeachingUI.hpp"
#include "rt/core/loop.hpp"

FCManager::FCManager(unsigned id) : id_(id) {}
FCManager::~FCManager() = default;

void FCManager::postConstruct() {
  // shared_from_this works only once a shared pointer owns the object, so this cannot move into
  // the constructor.
  self_ = std::static_pointer_cast<FCManager>(shared_from_this());
  addEvent(GlobalData::EventOBJ, UIEvent::MEXIT, rt::Listener::of(this, &FCManager::onLogout));
  Mark::PNAME_MODULE = GlobalData::webModule;
  if (id_ <= CourseFactory::kLastAuthoredCourse) {
    if (auto creator = CourseFactory::factory(id_)) teaching_ = creator->createTeaching();
  } else if (id_ <= ArithmeticPractice::kLastCourse) {
    teaching_ = rt::make<TeachingUI>(id_);
  }
  // A course with no teaching in this build has nothing to replay.
  if (!teaching_) return moduleExit();
  addModuleEvents(teaching_->asModule());
}

void FCManager::moduleComplete(rt::Event&) {
  // A second completion while the end screen is up would replace it and leave its listeners
  // behind.
  if (over_) return;
  over_ = rt::make<TeachingOver_ui>();
  auto m = over_->asModule();
  addEvent(m, TeachingOver_ui::BTN_TEACHINGAGAIN, rt::Listener::of(this, &FCManager::onAgain));
  addEvent(m, TeachingOver_ui::BTN_EXIT, rt::Listener::of(this, &FCManager::onExit));
}

void FCManager::unhookEndScreen() {
  auto m = over_->asModule();
  removeEvent(m, TeachingOver_ui::BTN_TEACHINGAGAIN, rt::Listener::of(this, &FCManager::onAgain));
  removeEvent(m, TeachingOver_ui::BTN_EXIT, rt::Listener::of(this, &FCManager::onExit));
  over_.reset();
}

void FCManager::onAgain(rt::Event&) {
  unhookEndScreen();
  teaching_->asModule()->again();
}

void FCManager::onExit(rt::Event&) {
  unhookEndScreen();
  Mark::PNAME_MODULE = GlobalData::tempModule;
  moduleExit();
}

void FCManager::onLogout(rt::Event&) { moduleExit(); }

void FCManager::moduleExit(rt::Event* evt) {
  if (ended_) return;
  // Set before the base call, so a call that comes back in here returns at once.
  ended_ = true;
  auto keep = self_;
  AbstractModuleManager::moduleExit(evt);
  teaching_.reset();
  // The loop takes over the self reference for a later release; without a loop, the reset below
  // drops it and `keep` holds the object until return.
  if (rt::Loop::hasCurrent()) rt::Loop::current().releaseLater(std::move(self_));
  self_.reset();
}
