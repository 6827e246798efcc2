/*
 * Sets the course clips of a map once, then sorts the clicks on it into a practice room, the day's
 * task or the exit. Before either screen opens, bitmapUI() puts a snapshot in place of the map,
 * and entityUI() brings the map back when that screen closes. room_ and task_ hold the open screen
 * and bar a second of its kind. A task that starts its course takes the other way out: the map is
 * abandoned instead of restored.
 */
#include "com/module/durudo/passModule/AbstractPass.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/LearningState.hpp"
#include "com/module/durudo/passModule/PracticeListUI.hpp"
#include "com/module/durudo/taskModule/TaskUI.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/movie_clip.hpp"

namespace {
constexpr int kDone = 1, kCurrent = 2, kLocked = 3;
}  // namespace

AbstractPass::AbstractPass(std::shared_ptr<rt::DisplayObject> lastUI, Range range, std::string art, bool isMP)
    : AbstractGUI(std::move(lastUI)), _courseRange(range), _isMP(isMP), art_(std::move(art)) {}

// With 5 as the current course, course 3 gives 1, course 5 gives 2 and course 6 gives 3.
int AbstractPass::courseFrame(unsigned course, unsigned current) {
  return course < current ? kDone : course == current ? kCurrent : kLocked;
}

std::shared_ptr<rt::DisplayObject> AbstractPass::lastUI() const {
  return abandoned_ ? nullptr : AbstractGUI::lastUI();
}

void AbstractPass::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + art_ + ".art", ResourceLoader::options(Mark::UI_ID), "正在加载UI资源..");
}

void AbstractPass::AbstractControl() {
  for (unsigned n = _courseRange[0]; n <= _courseRange[1]; ++n)
    if (auto clip = _ui->getChild<rt::MovieClip>("mc" + std::to_string(n)))
      clip->gotoAndStop(courseFrame(n, GlobalData::i));
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &AbstractPass::onClick));
}

void AbstractPass::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& name = target->name();
  if (name == "practice_btn") {
    // The course is the parent clip's name after "mc"; its frame does not matter.
    const auto* parent = target->parent();
    const std::string clip = parent ? parent->name() : "";
    // The length test keeps substr(2) in range: "mc12" gives course 12, while a bare "mc" opens
    // nothing.
    if (clip.size() > 2) openPracticeRoom(LearningState::toUnsigned(std::string_view(clip).substr(2)));
  } else if (name == "task_btn") {
    openTask();
  } else if (name == "exit_btn") {
    exit();
  }
}

// ---- the practice room of a course -----------------------------------------------------------------

void AbstractPass::openPracticeRoom(unsigned course) {
  // Also refuses 0 and numbers past the last course, which a clip's name might yield.
  if (room_ || course < 1 || course > GlobalData::totalCourses) return;
  bitmapUI();
  room_ = rt::make<PracticeListUI>(course);
  auto m = room_->asModule();
  addEvent(m, UIEvent::MODULE_BITMAP, rt::Listener::of(this, &AbstractPass::onRoomFreeze));
  addEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &AbstractPass::onRoomClosed));
  if (auto loader = room_->resourceLoader())
    addEvent(loader->getSender(), ResourceLoader::BATCH_FAILED, rt::Listener::of(this, &AbstractPass::onRoomFailed));
}

// The room is about to show itself again after a practice: a fresh snapshot beneath it.
void AbstractPass::onRoomFreeze(rt::Event&) { bitmapUI(); }

// Mirrors the listeners added in openPracticeRoom(); they go before room_ is dropped, because the
// room is needed to reach its module and loader.
void AbstractPass::stopListeningToRoom() {
  if (!room_) return;
  auto m = room_->asModule();
  removeEvent(m, UIEvent::MODULE_BITMAP, rt::Listener::of(this, &AbstractPass::onRoomFreeze));
  removeEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &AbstractPass::onRoomClosed));
  if (auto loader = room_->resourceLoader())
    removeEvent(loader->getSender(), ResourceLoader::BATCH_FAILED, rt::Listener::of(this, &AbstractPass::onRoomFailed));
  room_.reset();
}

void AbstractPass::onRoomClosed(rt::Event&) {
  stopListeningToRoom();
  entityUI();
}

// A room that cannot load never shows: the pass map comes back rather than staying frozen.
void AbstractPass::onRoomFailed(rt::Event&) {
  // Once built, the room deals with a failed batch itself, in PracticeListUI::onRecordFailed().
  if (!room_ || room_->isBuilt()) return;
  // Keeps the room alive after stopListeningToRoom() lets go of room_. The listeners go before
  // close(), so an exit it reports cannot restore the map twice.
  auto room = room_;
  stopListeningToRoom();
  room->close();
  entityUI();
}

// ---- the day's task ----------------------------------------------------------------------------

void AbstractPass::openTask() {
  if (!_loader || task_ || _loader->batchRunning()) return;
  bitmapUI();
  // TaskUI is made only in this callback, once the batch with the fresh state is done.
  _loader->callBack(guarded([this] { onTaskState(); }));
  _loader->add(XmlCommand::getLearningState(), ResourceLoader::options("learningState_xml", "xml"),
               "正在读取学习状态..");
  _loader->start();
}

void AbstractPass::onTaskState() {
  _loader->callBack(nullptr);
  // Without a reply the task still opens, on the learning state already held.
  if (auto reply = _loader->getXML("learningState_xml", true)) LearningState::apply(*reply);
  task_ = rt::make<TaskUI>();
  auto m = task_->asModule();
  addEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &AbstractPass::onTaskClosed));
  addEvent(m, UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &AbstractPass::onTaskStarted));
}

// Needs task_ set, as it is in both handlers that call it.
void AbstractPass::unhookTask() {
  auto m = task_->asModule();
  removeEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &AbstractPass::onTaskClosed));
  removeEvent(m, UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &AbstractPass::onTaskStarted));
  task_.reset();
}

void AbstractPass::onTaskClosed(rt::Event&) {
  unhookTask();
  entityUI();
}

void AbstractPass::onTaskStarted(rt::Event&) {
  unhookTask();
  abandon();
}

// The map stays off the display for good; the planet screen beneath a number-planet map goes
// with it.
void AbstractPass::abandon() {
  auto keep = keepAlive();
  // Taken before exit(), and from the base class, whose answer does not depend on abandoned_.
  auto beneath = AbstractGUI::lastUI();
  // Set before exit(), so that lastUI() already answers null while the map closes.
  abandoned_ = true;
  exit();
  if (_isMP && beneath) beneath->dispatchEvent(UIEvent(CLEAR));
}
