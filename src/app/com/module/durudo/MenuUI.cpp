/*
 * Fills the menu bar from the learning state in GlobalData and turns clicks on its clip into
 * screens, web pages or the way out. One listener hears the clicks and tells the buttons apart by
 * instance name. A screen opened here follows one cycle: MODULE_BITMAP goes out, the screen is
 * made and kept in its member, and its closing event drops the listeners, empties the member and
 * sends MODULE_ENTITY. A filled member also means "already open", so it must be emptied before the
 * screen can open again. A task that starts a course is the exception: it sends no MODULE_ENTITY.
 */
#include "com/module/durudo/MenuUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/LearningState.hpp"
#include "com/module/durudo/gift/GiftUI.hpp"
#include "com/module/durudo/others_ui/Certificate_ui.hpp"
#include "com/module/durudo/TitlesAnimationUI.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/durudo/taskModule/TaskUI.hpp"
#include "com/module/school/SchoolLearnStart.hpp"
#include "com/utility/Util.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"
#include "rt/net/address.hpp"

namespace {
constexpr int kHeadPicture = 1, kHeadGirl = 2, kHeadBoy = 3;
constexpr int kCoursesLeft = 1, kAllLearnt = 2;
constexpr const char* kAllLearntText = "已学完";

// A null clip gives a null field, so callers may ask before the art is there and test only the
// result.
std::shared_ptr<rt::TextField> text(const std::shared_ptr<rt::MovieClip>& ui, const char* name) {
  return ui ? ui->getChild<rt::TextField>(name) : nullptr;
}
}  // namespace

MenuUI::MenuUI(std::function<void()> updateCourseProgress) : updateCourseProgress_(std::move(updateCourseProgress)) {}
MenuUI::~MenuUI() = default;

// One digit gets a leading zero and longer numbers stay as they are: 7 starts "07/", 12 starts
// "12/", 101 starts "101/".
std::string MenuUI::progressText(unsigned course) {
  std::string n = std::to_string(course);
  if (n.size() < 2) n = "0" + n;
  return n + "/" + std::to_string(GlobalData::totalCourses);
}

// Only 0 is a girl; every other value is a boy, as everywhere else in the application.
int MenuUI::headFrame(int userSex) { return userSex == 0 ? kHeadGirl : kHeadBoy; }

// WEBHOST wins over siteRoot when it is set. Every trailing slash is cut, so `path` has to bring
// its own leading one; with both settings empty the result is `path` alone.
std::string MenuUI::siteAddress(const std::string& path) {
  std::string site = GlobalData::WEBHOST.empty() ? GlobalData::siteRoot : GlobalData::WEBHOST;
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + path;
}

void MenuUI::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + "/menu.art", {.id = Mark::UI_ID, .type = "", .preventCache = false, .context = {}},
               "正在加载菜单栏..");
  // A picture the hub has given up (it failed, or lies off the configured hosts) is given up here
  // too: one failed item would stop the whole menu, and the map would be left without its exit.
  if (!GlobalData::urlFace.empty() && (GlobalData::Url_Face.empty() || !rt::net::isTrustedRemote(GlobalData::urlFace)))
    GlobalData::urlFace.clear();
  // showHead() reads the same string later, so clearing it above both skips the download and
  // selects the default head.
  if (!GlobalData::urlFace.empty())
    _loader->add(GlobalData::urlFace, {.id = "headBtm", .type = "image", .preventCache = false, .context = {}},
                 "正在加载用户头像..");
}

// Needs the loaded art, as `_ui` is used here without a test. The single click listener sits on
// the whole clip, so a new button needs only a name and a branch in onClick().
void MenuUI::AbstractIndeControl() {
  if (auto free = _ui->getChild<rt::SimpleButton>("freeCourses_btn")) free->setUseHandCursor(true);
  showHead();
  showProgress();
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &MenuUI::onClick));
}

void MenuUI::showHead() {
  auto head = _ui->getChild<rt::MovieClip>("head_mc");
  if (!head) return;
  if (GlobalData::urlFace.empty()) {
    head->gotoAndStop(headFrame(GlobalData::userSex));
    return;
  }
  head->gotoAndStop(kHeadPicture);
  auto box = head->getChild<rt::DisplayObjectContainer>("mc");
  auto pixels = _loader ? _loader->getBitmap("headBtm") : nullptr;
  // Without a box or pixels the head stays on its picture frame with nothing added.
  if (!box || !pixels) return;
  // Measured before addChild(), so the picture's own size cannot enter the figures.
  const double w = box->width(), h = box->height();
  auto picture = rt::make<rt::Bitmap>(pixels, true);
  // The box's own scale must not shrink the picture twice.
  if (box->scaleX() != 0) picture->setWidth(w / box->scaleX());
  // A box 60 high at scaleY 0.5 gives the picture a height of 120, which the box brings back to
  // 60. A zero scale skips the division and leaves the bitmap's height alone.
  if (box->scaleY() != 0) picture->setHeight(h / box->scaleY());
  box->addChild(picture);
}

// The last course still counts as open: with 101 courses, `i` = 101 shows "101/101" and only 102
// shows the all-learnt text.
void MenuUI::showProgress() {
  auto progress = text(_ui, "progress_txt");
  auto learn = _ui->getChild<rt::MovieClip>("learn_mc");
  if (GlobalData::i <= GlobalData::totalCourses) {
    if (progress) progress->setText(progressText(GlobalData::i));
    if (learn) learn->gotoAndStop(kCoursesLeft);
  } else {
    if (progress) progress->setText(kAllLearntText);
    if (learn) learn->gotoAndStop(kAllLearnt);
  }
  // Runs last to override the frame chosen above. It touches the clip only, so the text keeps its
  // number when `i` is still within the total.
  if (GlobalData::j == LearningState::kAllFinished && learn) learn->gotoAndStop(kAllLearnt);
}

// Changes the number only; the frame of learn_mc is left to showProgress() and showAllLearnt().
void MenuUI::updateCourse() {
  if (auto progress = text(_ui, "progress_txt")) progress->setText(progressText(GlobalData::i));
}

void MenuUI::showAllLearnt() {
  if (auto learn = _ui ? _ui->getChild<rt::MovieClip>("learn_mc") : nullptr) learn->gotoAndStop(kAllLearnt);
  if (auto progress = text(_ui, "progress_txt")) progress->setText(kAllLearntText);
}

void MenuUI::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target) return;
  const std::string name = target->name();
  // Holds the menu until the handler returns, since exit() and the events sent below may release
  // the last outside reference to it.
  auto keep = keepAlive();

  if (name == "exit_btn") {
    exit();  // reports "0x0007": the map closes with the menu
    Util::closedMainSceneSound();
    Util::pauseAllLoaders();
    if (auto root = GlobalData::UI) root->dispatchEvent(UIEvent(UIEvent::GEXIT));
    return;
  }
  if (name == "task_btn") {
    // The menu sits inside the map's clip, so without this the click would travel on to the map's
    // listeners.
    e.stopPropagation();
    Util::closedMainSceneSound();
    // Covers both halves of opening a task: the batch still reading the state, and the task
    // already on screen. A second click in either phase sends no second freeze.
    if (task_ || !_loader || _loader->batchRunning()) return;
    dispatchEvent(UIEvent(UIEvent::MODULE_BITMAP));
    // The loader keeps this callback and the menu keeps the loader, so a strong reference would
    // tie them in a ring. With a weak one, a reply that comes after the menu has gone is dropped.
    std::weak_ptr<AbstractGUI> weak = keepAlive();
    _loader->callBack([this, weak] {
      if (weak.lock()) onTaskState();
    });
    _loader->add(XmlCommand::getLearningState(), {.id = "learningState_xml", .type = "xml", .preventCache = false, .context = {}},
                 "正在读取学习状态..");
    _loader->start();
    return;
  }
  if (name == "certificate_btn") {
    Util::closedMainSceneSound();
    openCertificate();
    return;
  }
  if (name == "gift_btn") {
    Util::closedMainSceneSound();
    openGifts();
    return;
  }
  if (name == "BtnZuoYe") {
    Util::closedMainSceneSound();
    openHomework();
    return;
  }
  if (name == "titlesAnimation_btn") {
    e.stopPropagation();
    Util::closedMainSceneSound();
    openIntro();
    return;
  }
  if (name == "charts_btn") return Util::changeDisplayState();
  if (name == "suggest_btn") {
    Util::openUrl(siteAddress("/help/faq.asp"));
  } else if (name == "service_btn") {
    Util::openUrl(siteAddress("/help/contact.asp"));
  } else if (name == "ruanjianDownload_btn" || name == "download_btn") {
    Util::openUrl(siteAddress("/help/download.asp"));
  } else if (name == "home_btn") {
    Util::openUrl(siteAddress("/?welcome=app"));
  }
  // Other names go on to the map ("freeCourses_btn" among them).
}

// ---- the day's course ----------------------------------------------------------------------------

void MenuUI::onTaskState() {
  // With every course finished the reply is not used: the certificate stands in for the task.
  auto reply = _loader->getXML("learningState_xml", true);
  // Tested before the reply is applied, so the state already held decides. The false argument
  // avoids a second freeze, as onClick() has sent one.
  if (GlobalData::j == LearningState::kAllFinished) return openCertificate(false);
  // A missing reply leaves the held state as it was, and the task still opens with it.
  if (reply) LearningState::apply(*reply);
  // Each task gets a fresh dispatcher. stopListeningToTask() leaves its listener in place, so
  // progress events still arrive once the task has given way to a course.
  GlobalData::updateEventSpr = std::make_shared<rt::EventDispatcher>();
  addEvent(GlobalData::updateEventSpr, UIEvent::UPDATE_COURSE, rt::Listener::of(this, &MenuUI::onUpdateCourse));
  task_ = rt::make<TaskUI>();
  auto m = task_->asModule();
  addEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &MenuUI::onTaskClosed));
  addEvent(m, UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &MenuUI::onTaskStarted));
}

// The map is frozen already when the task step opens it.
void MenuUI::openCertificate(bool freezeMap) {
  if (certificate_) return;
  if (freezeMap) dispatchEvent(UIEvent(UIEvent::MODULE_BITMAP));
  certificate_ = rt::make<Certificate_ui>();
  addEvent(certificate_, Certificate_ui::BTN_CLOSE, rt::Listener::of(this, &MenuUI::onCertificateClosed));
}

void MenuUI::onCertificateClosed(rt::Event&) {
  removeEvent(certificate_, Certificate_ui::BTN_CLOSE, rt::Listener::of(this, &MenuUI::onCertificateClosed));
  certificate_.reset();
  dispatchEvent(UIEvent(UIEvent::MODULE_ENTITY));
}

void MenuUI::openGifts() {
  if (gifts_) return;
  dispatchEvent(UIEvent(UIEvent::MODULE_BITMAP));
  gifts_ = rt::make<GiftUI>();
  addEvent(gifts_->asModule(), UIEvent::MODULE_EXIT, rt::Listener::of(this, &MenuUI::onGiftsClosed));
}

// The member is emptied before the map is told to unfreeze, so a handler of that event already
// finds the gifts closed.
void MenuUI::onGiftsClosed(rt::Event&) {
  removeEvent(gifts_->asModule(), UIEvent::MODULE_EXIT, rt::Listener::of(this, &MenuUI::onGiftsClosed));
  gifts_.reset();
  dispatchEvent(UIEvent(UIEvent::MODULE_ENTITY));
}

// Two events can end this screen, its own close or a failed batch of its loader, and both lead to
// onHomeworkClosed().
void MenuUI::openHomework() {
  if (homework_) return;
  dispatchEvent(UIEvent(UIEvent::MODULE_BITMAP));
  homework_ = rt::make<SchoolLearnStart>();
  addEvent(homework_, SchoolLearnStart::Event_CLOSE, rt::Listener::of(this, &MenuUI::onHomeworkClosed));
  if (auto loader = homework_->resourceLoader())
    addEvent(loader->getSender(), ResourceLoader::BATCH_FAILED, rt::Listener::of(this, &MenuUI::onHomeworkFailed));
}

void MenuUI::stopListeningToHomework() {
  if (!homework_) return;
  removeEvent(homework_, SchoolLearnStart::Event_CLOSE, rt::Listener::of(this, &MenuUI::onHomeworkClosed));
  if (auto loader = homework_->resourceLoader())
    removeEvent(loader->getSender(), ResourceLoader::BATCH_FAILED, rt::Listener::of(this, &MenuUI::onHomeworkFailed));
  homework_.reset();
}

void MenuUI::onHomeworkClosed(rt::Event&) {
  stopListeningToHomework();
  dispatchEvent(UIEvent(UIEvent::MODULE_ENTITY));
}

// A homework screen that cannot load never shows and never reports: the map comes back.
void MenuUI::onHomeworkFailed(rt::Event& e) {
  // Once the screen is built, a failed batch no longer ends it from here; its close event does.
  if (!homework_ || homework_->isBuilt()) return;
  // The local copy keeps the screen alive while the member is emptied. Listeners go before
  // close(), so a close event sent from there cannot unfreeze the map a second time.
  auto screen = homework_;
  stopListeningToHomework();
  screen->close();
  // Its own call to stopListeningToHomework() finds the member empty and returns, leaving just the
  // one MODULE_ENTITY.
  onHomeworkClosed(e);
}

void MenuUI::stopListeningToTask() {
  if (!task_) return;
  auto m = task_->asModule();
  removeEvent(m, UIEvent::MODULE_EXIT, rt::Listener::of(this, &MenuUI::onTaskClosed));
  removeEvent(m, UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &MenuUI::onTaskStarted));
  task_.reset();
}

void MenuUI::onTaskClosed(rt::Event&) {
  stopListeningToTask();
  dispatchEvent(UIEvent(UIEvent::MODULE_ENTITY));
}

// The course controller puts the map back at the end of the run.
void MenuUI::onTaskStarted(rt::Event&) { stopListeningToTask(); }

void MenuUI::onUpdateCourse(rt::Event&) {
  if (updateCourseProgress_) updateCourseProgress_();
}

void MenuUI::openIntro() {
  if (intro_) return;
  dispatchEvent(UIEvent(UIEvent::MODULE_BITMAP));
  intro_ = rt::make<TitlesAnimationUI>();
  auto m = intro_->asModule();
  m->addEventListener(UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &MenuUI::onIntroShown));
  m->addEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &MenuUI::onIntroComplete));
}

// The intro covers the stage: the map's snapshot goes as soon as the intro is shown.
void MenuUI::onIntroShown(rt::Event&) {
  auto& snap = GlobalData::backgroundBitmap;
  // Removed only while mainUI is really its parent, so a snapshot already taken down or moved
  // elsewhere is left alone. The global reference itself stays.
  if (snap && GlobalData::mainUI && snap->parent() == GlobalData::mainUI.get()) GlobalData::mainUI->removeChild(snap.get());
}

void MenuUI::onIntroComplete(rt::Event&) {
  stopListeningToIntro();
  dispatchEvent(UIEvent(UIEvent::MODULE_ENTITY));
}

void MenuUI::stopListeningToIntro() {
  if (!intro_) return;
  auto m = intro_->asModule();
  m->removeEventListener(UIEvent::MODULE_INTO_STAGE, rt::Listener::of(this, &MenuUI::onIntroShown));
  m->removeEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::of(this, &MenuUI::onIntroComplete));
  intro_.reset();
}
