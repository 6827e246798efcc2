/*
 * Shows the course map page by page and opens the other screens from it. Clicks reach one handler,
 * which sorts them by instance name: course clips first, then page and screen buttons. The menu,
 * intro, practice room and task are held in members of their own, and their module events freeze
 * the map with bitmapUI or bring it back with entityUI. The learning state is fetched through the
 * map's own loader, before a task opens and again on a refresh, and setPageIndex redraws the page
 * from GlobalData::i.
 */
#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/logicModule/LogicModuleUI.hpp"

#include <algorithm>
#include <cmath>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/LearningState.hpp"
#include "com/module/durudo/examModule/ExamModuleUI.hpp"
#include "com/module/durudo/MenuUI.hpp"
#include "com/module/durudo/TitlesAnimationUI.hpp"
#include "com/module/durudo/gameModule/GameModuleUI.hpp"
#include "com/module/durudo/freeCourses/FreeCoursesUI.hpp"
#include "com/module/durudo/operationModule/OperationModuleUI.hpp"
#include "com/module/durudo/passModule/MathPlanetUI.hpp"
#include "com/module/durudo/passModule/PassMaps.hpp"
#include "com/module/durudo/passModule/PracticeListUI.hpp"
#include "com/module/durudo/taskModule/TaskUI.hpp"
#include "com/utility/SoundUnit.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"

namespace {
constexpr unsigned kLastCourseClip = GlobalData::totalCourses;
constexpr int kLearnt = 1, kCurrent = 2, kAhead = 3;

rt::net::ItemOptions item(const std::string& id, const char* type = "") {
  return {.id = id, .type = type, .preventCache = false, .context = {}};
}

bool beginsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

Map1UI::Map1UI(std::shared_ptr<rt::DisplayObject> lastUI) : AbstractGUI(std::move(lastUI)) {}
Map1UI::~Map1UI() = default;

// Both ends of a range belong to the page. A course outside the ranges gives kNoPage, which
// setPageIndex ignores, so the map keeps the page it has.
unsigned Map1UI::pageOf(unsigned course) {
  for (unsigned p = 0; p < kPageCount; ++p)
    if (course >= courseRangeArr[p].first && course <= courseRangeArr[p].second) return p;
  return kNoPage;
}

// With course 5 current, course 4 gets frame 1, course 5 frame 2 and course 6 frame 3.
int Map1UI::courseFrame(unsigned course, unsigned current) {
  return course < current ? kLearnt : course == current ? kCurrent : kAhead;
}

void Map1UI::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + "/map.art", item(Mark::UI_ID), "正在加载主场景..");
  for (int k = 1; k <= 8; ++k)
    _loader->add(Mark::PNAME_LIB + "/mp3/bt" + std::to_string(k) + ".mp3", item("btSound" + std::to_string(k)),
                 "正在加载声音资源..");
  // speakTip builds the same ids from a draw of 1 to 3, so the number of tips must change in both
  // places.
  for (int k = 1; k <= 3; ++k)
    _loader->add(Mark::PNAME_LIB + "/mp3/courseTip/" + std::to_string(k) + ".mp3",
                 item("courseTip" + std::to_string(k)), "正在加载声音资源..");
}

void Map1UI::AbstractControl() {
  uiG_ = _ui;
  _ui->setX(0);
  _ui->setY(0);
  setPageIndex(pageOf(GlobalData::i));
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &Map1UI::onClick));
  addEvent(_ui, rt::events::kMouseOver, rt::Listener::of(this, &Map1UI::onPointerOver));
  addEvent(_ui, EVENT_CHANGE_UI, rt::Listener::of(this, &Map1UI::onChangeUI));
  addEvent(_ui, rt::events::kAddedToStage, rt::Listener::of(this, &Map1UI::onFirstStage));
}

void Map1UI::setPageIndex(unsigned page) {
  // Leaves before any field changes, so pageIndex_, courseRange_ and the frame of mapMc stay in
  // step.
  if (page == kNoPage || page >= kPageCount || !_ui) return;
  auto mapMc = _ui->getChild<rt::MovieClip>("mapMc");
  if (!mapMc) return;
  pageIndex_ = page;
  courseRange_ = courseRangeArr[page];
  // Pages count from 0 and frames from 1. The frame is set before the loop because the course
  // clips are looked up as children of the page now shown.
  mapMc->gotoAndStop(static_cast<int>(page) + 1);
  const unsigned last = std::min(courseRange_.second, kLastCourseClip);
  for (unsigned n = courseRange_.first; n <= last; ++n)
    if (auto clip = mapMc->getChild<rt::MovieClip>("mc" + std::to_string(n)))
      clip->gotoAndStop(courseFrame(n, GlobalData::i));
}

// ---- the menu ----------------------------------------------------------------------------------

void Map1UI::onFirstStage(rt::Event&) {
  // Removed at once, so that putting the map back on the stage later does not build a second menu.
  removeEvent(_ui, rt::events::kAddedToStage, rt::Listener::of(this, &Map1UI::onFirstStage));
  menu_ = rt::make<MenuUI>(guarded([this] { updateCourseProgress(); }));
  auto m = menu_->asModule();
  addEvent(m, UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &Map1UI::onMenuShown));
  addEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &Map1UI::onMenuExit));
  addEvent(m, UIEvent::MODULE_BITMAP, rt::Listener::of(this, &Map1UI::onMenuFreeze));
  addEvent(m, UIEvent::MODULE_ENTITY, rt::Listener::of(this, &Map1UI::onMenuUnfreeze));
}

void Map1UI::onMenuShown(rt::Event&) {
  // The flag is set only when the menu's art is there to add. An event that comes too early
  // changes nothing, and a later one can still adopt the menu; after that, repeated events are
  // ignored.
  if (menuAdopted_ || !_ui || !menu_->ui()) return;
  menuAdopted_ = true;
  _ui->addChild(menu_->ui());
}

void Map1UI::onMenuExit(rt::Event&) { exit(); }

void Map1UI::onMenuFreeze(rt::Event&) {
  stopTip();
  bitmapUI();
}

void Map1UI::onMenuUnfreeze(rt::Event&) { entityUI(); }

void Map1UI::onChangeUI(rt::Event&) {
  if (menu_) menu_->showAllLearnt();
}

// ---- pointer -----------------------------------------------------------------------------------

void Map1UI::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string name = target->name();
  // Course clips are tried only while a page is shown, and a click they take goes no further.
  if (pageIndex_ != kNoPage && handleCourseClick(*target)) return;

  if (name == "next_btn" || name == "prev_btn") {
    stopTip();
    // Without a page, as when the course number fits no range, "next" opens the first page and
    // "prev" does nothing.
    if (pageIndex_ == kNoPage) {
      if (name == "next_btn") setPageIndex(0);
    } else if (name == "next_btn" && pageIndex_ + 1 < kPageCount) {
      setPageIndex(pageIndex_ + 1);
    } else if (name == "prev_btn" && pageIndex_ > 0) {
      setPageIndex(pageIndex_ - 1);
    }
    return;
  }
  if (name == "gameModule_btn") {
    stopTip();
    openHubScreen(name);
    return;
  }
  if (name == "freeCourses_btn") {
    Util::closedMainSceneSound();
    stopTip();
    openHubScreen(name);
    return;
  }
  if (name == "titlesAnimation_btn") {
    Util::closedMainSceneSound();
    stopTip();
    openIntro();
    return;
  }
  for (auto& [button, sound] : kButtonSounds) {
    if (name != button) continue;
    Util::closedMainSceneSound();
    stopTip();
    openHubScreen(name);
    // Spoken after the screen has been requested, and also when openHubScreen declines because
    // another one is still loading.
    speakButton(name);
    return;
  }
}

// Returns true when the click is used up. The two named buttons are tested before the general
// parent test, since they may sit inside a course clip and would otherwise just speak a tip. A
// click whose target is the course clip itself is not taken, because its parent "mapMc" does not
// begin with "mc".
bool Map1UI::handleCourseClick(const rt::DisplayObject& target) {
  const std::string& name = target.name();
  const auto* parent = target.parent();
  const std::string parentName = parent ? parent->name() : "";
  if (name == "practice_btn") {
    stopTip();
    // The course number is the parent clip's name without "mc", whatever the clip's frame.
    if (beginsWith(parentName, "mc")) openPracticeRoom(parentName.substr(2));
    return true;
  }
  if (name == "task_btn") {
    stopTip();
    openTask();
    return true;
  }
  if (beginsWith(parentName, "mc")) {
    stopTip();
    speakTip();
    return true;
  }
  return false;
}

void Map1UI::onPointerOver(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  // Names without an entry in kButtonSounds are ignored by speakButton, so the target needs no
  // check beyond null.
  if (target) speakButton(target->name());
}

// ---- screens opened from the map ---------------------------------------------------------------

// The pass maps, the number planets, the logic hub, the arithmetic practice room, the exam list,
// the game park and the free course choice take the map clip as the screen beneath them.
void Map1UI::openHubScreen(const std::string& name) {
  // One hub screen at a time: while one still loads the map is live, and a second touch would
  // open another over it.
  if (_newModule && !_newModule->isClosed() && !_newModule->isBuilt()) return;
  // A finished or closed screen held in _newModule is replaced here; a name that matches none of
  // these leaves the member as it was.
  if (name == "pass1_btn") _newModule = rt::make<Pass1UI>(_ui);
  else if (name == "pass2_btn") _newModule = rt::make<Pass2UI>(_ui);
  else if (name == "pass3_btn") _newModule = rt::make<Pass3UI>(_ui);
  else if (name == "mp_btn") _newModule = rt::make<MathPlanetUI>(_ui);
  else if (name == "freeCourses_btn") _newModule = rt::make<FreeCoursesUI>(_ui);
  else if (name == "gameModule_btn") _newModule = rt::make<GameModuleUI>(_ui);
  else if (name == "operationModule_btn") _newModule = rt::make<OperationModuleUI>(_ui);
  else if (name == "logicModule_btn") _newModule = rt::make<LogicModuleUI>(_ui);
  else if (name == "examModule_btn") _newModule = rt::make<ExamModuleUI>(_ui);
}

void Map1UI::openIntro() {
  // Not frozen first: the intro's own snapshot is what the map takes away when it ends.
  intro_ = rt::make<TitlesAnimationUI>();
  addEvent(intro_->asModule(), UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &Map1UI::onIntroComplete));
}

void Map1UI::onIntroComplete(rt::Event&) {
  // The listener is taken off while intro_ still gives access to the module; only then is the
  // reference dropped.
  removeEvent(intro_->asModule(), UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &Map1UI::onIntroComplete));
  intro_.reset();
  entityUI();
}

// ---- the practice room of a course ---------------------------------------------------------------

void Map1UI::openPracticeRoom(const std::string& number) {
  // Requiring one to three digits means stoul cannot throw below: "007" becomes 7, while "999"
  // parses and is left to the range test. A room that is already open blocks a second one.
  if (room_ || number.empty() || number.size() > 3 ||
      number.find_first_not_of("0123456789") != std::string::npos)
    return;
  const unsigned course = static_cast<unsigned>(std::stoul(number));
  if (course < 1 || course > GlobalData::totalCourses) return;
  bitmapUI();
  room_ = rt::make<PracticeListUI>(course);
  auto m = room_->asModule();
  addEvent(m, UIEvent::MODULE_BITMAP, rt::Listener::of(this, &Map1UI::onRoomFreeze));
  addEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &Map1UI::onRoomClosed));
  // Failure is reported by the room's loader and not by its module, so it needs a listener of its
  // own.
  if (auto loader = room_->resourceLoader())
    addEvent(loader->getSender(), ResourceLoader::BATCH_FAILED, rt::Listener::of(this, &Map1UI::onRoomFailed));
}

void Map1UI::onRoomFreeze(rt::Event&) { bitmapUI(); }

// Undoes the three listeners of openPracticeRoom and drops the room, but leaves the map frozen;
// the callers follow with entityUI. A listener added there has to be removed here too.
void Map1UI::stopListeningToRoom() {
  if (!room_) return;
  auto m = room_->asModule();
  removeEvent(m, UIEvent::MODULE_BITMAP, rt::Listener::of(this, &Map1UI::onRoomFreeze));
  removeEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &Map1UI::onRoomClosed));
  if (auto loader = room_->resourceLoader())
    removeEvent(loader->getSender(), ResourceLoader::BATCH_FAILED, rt::Listener::of(this, &Map1UI::onRoomFailed));
  room_.reset();
}

void Map1UI::onRoomClosed(rt::Event&) {
  stopListeningToRoom();
  entityUI();
}

// A room that cannot load (its art or its practice names) never shows: the map comes back
// rather than staying frozen behind the error.
void Map1UI::onRoomFailed(rt::Event&) {
  if (!room_ || room_->isBuilt()) return;
  // The local copy keeps the room alive after stopListeningToRoom clears room_. Listening ends
  // before close, so an exit event from it cannot bring onRoomClosed in as well.
  auto room = room_;
  stopListeningToRoom();
  room->close();
  entityUI();
}

// ---- sounds ------------------------------------------------------------------------------------

void Map1UI::stopTip() {
  if (tipSound_) tipSound_->stop();
}

// One of the three course tips, each as likely. (ceil(random * 3) would name a tip 0 when the
// draw is exactly 0.)
void Map1UI::speakTip() {
  if (!_loader) return;
  // A draw of 0 gives tip 1 and 0.99 gives floor(2.97) + 1 = 3. The min keeps the result at 3 even
  // for a draw of exactly 1.
  const int n = std::min(2, static_cast<int>(std::floor(rt::Loop::current().random() * 3))) + 1;
  auto sound = _loader->getSound("courseTip" + std::to_string(n));
  if (!sound) return;
  tipSound_ = std::make_shared<SoundUnit>(sound);
  tipSound_->play();
}

void Map1UI::speakButton(const std::string& name) {
  auto it = std::find_if(kButtonSounds.begin(), kButtonSounds.end(), [&](auto& b) { return name == b.first; });
  if (it == kButtonSounds.end() || !_loader) return;
  Util::closedMainSceneSound();
  stopTip();
  auto sound = _loader->getSound(it->second);
  if (!sound) return;
  // Kept in GlobalData and not in tipSound_, so stopTip does not silence it; closedMainSceneSound
  // is called before a new one starts.
  GlobalData::mainSceneBtnSound = std::make_shared<SoundUnit>(sound);
  GlobalData::mainSceneBtnSound->play();
}

// ---- the day's course ----------------------------------------------------------------------------

void Map1UI::openTask() {
  // Ignores the click while a task is open or the loader is busy, so a double click cannot queue
  // the request twice.
  if (!_loader || task_ || _loader->batchRunning()) return;
  bitmapUI();
  // The callback holds the map weakly: it neither keeps a closed map alive nor runs onTaskState on
  // one that is gone.
  std::weak_ptr<AbstractGUI> weak = keepAlive();
  _loader->callBack([this, weak] {
    if (weak.lock()) onTaskState();
  });
  _loader->add(XmlCommand::getLearningState(), item("learningState_xml", "xml"), "正在读取学习状态..");
  _loader->start();
}

void Map1UI::onTaskState() {
  // Without a readable reply the values in GlobalData stay as they were, and the task screen opens
  // all the same.
  if (auto reply = _loader->getXML("learningState_xml", true)) LearningState::apply(*reply);
  // The dispatcher and its listener are in place before the task screen is built, so an
  // UPDATE_COURSE sent from then on is heard.
  GlobalData::updateEventSpr = std::make_shared<rt::EventDispatcher>();
  addEvent(GlobalData::updateEventSpr, UIEvent::UPDATE_COURSE, rt::Listener::of(this, &Map1UI::onUpdateCourse));
  task_ = rt::make<TaskUI>();
  auto m = task_->asModule();
  addEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &Map1UI::onTaskClosed));
  addEvent(m, UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &Map1UI::onTaskStarted));
}

// The task was left without being started, so the map is made live again here, unlike in
// onTaskStarted.
void Map1UI::onTaskClosed(rt::Event&) {
  auto m = task_->asModule();
  removeEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &Map1UI::onTaskClosed));
  removeEvent(m, UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &Map1UI::onTaskStarted));
  task_.reset();
  entityUI();
}

// The course controller puts the map back at the end of the run.
void Map1UI::onTaskStarted(rt::Event&) {
  auto m = task_->asModule();
  removeEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &Map1UI::onTaskClosed));
  removeEvent(m, UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &Map1UI::onTaskStarted));
  task_.reset();
}

void Map1UI::onUpdateCourse(rt::Event&) { updateCourseProgress(); }

// ---- refresh -----------------------------------------------------------------------------------

void Map1UI::updateCourseProgress() {
  if (!_loader) return;
  // The callback is set before the request is queued and started, so the reply cannot arrive
  // without a handler.
  _loader->callBack(guarded([this] { onRefreshReply(); }));
  _loader->add(XmlCommand::getLearningState(), item("learningState_xml", "xml"));
  _loader->start();
}

void Map1UI::onRefreshReply() {
  // The dispatcher made for the task ends with the refresh; onTaskState makes a new one next time.
  GlobalData::updateEventSpr.reset();
  if (auto reply = _loader->getXML("learningState_xml", true))
    GlobalData::i = LearningState::field(LearningState::root(*reply), "LearnDays");
  // The stage code is not taken from this reply.
  GlobalData::currentCourseIsOver = GlobalData::j == LearningState::kCourseFinished;
  // Runs even when the reply could not be read, and then redraws from the old course number. A
  // course on another page turns the map to that page.
  setPageIndex(pageOf(GlobalData::i));
  if (menu_) menu_->updateCourse();
}

// ---- closing -----------------------------------------------------------------------------------

void Map1UI::modExit(rt::Event& e) {
  stopTip();
  AbstractGUI::modExit(e);
}

void Map1UI::exit() {
  // Closing the menu or the base may release the last outside reference to the map; this one lasts
  // until the method returns.
  auto keep = keepAlive();
  stopTip();
  // Cleared only while it still names this map's clip, so a different clip stored there is left
  // alone.
  if (uiG_ == _ui) uiG_.reset();
  // The menu lives inside the map: it goes with it, however the map was closed.
  if (menu_ && !menu_->isClosed()) menu_->close();
  AbstractGUI::exit();
}
