/*
 * Shows the courses a page at a time, speaks a title on pointing and starts a replay on a click.
 * Page 1 is queued in AbstractAdd; after that turnPage lays out a loaded page at once or loads it
 * first. _currentPage turns a slot into a course, and _loadOkPage is the highest page loaded,
 * which is enough because pages open in order. replaying_ shuts out pointer input from startReplay
 * until onReplayEnd.
 */
#include "com/module/durudo/freeCourses/FreeCoursesUI.hpp"

#include <algorithm>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/freeCourses/FreeMode.hpp"
#include "com/utility/SoundUnit.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/text_field.hpp"

namespace {
// Loader ids: queuePage stores under them, layout and speakTitle fetch by them. The prefixes keep
// a course's picture and sound apart.
std::string tileId(unsigned c) { return "tp" + std::to_string(c); }
std::string titleId(unsigned c) { return "bt" + std::to_string(c); }

// The slot of an instance named "btn" + k (k = 1 to 8), or 0.
unsigned slotOf(const std::string& name) {
  // The exact length keeps longer names out: "btn3" gives 3, while "btn9" and "btn10" give 0.
  if (name.size() != 4 || name.rfind("btn", 0) != 0) return 0;
  const char k = name[3];
  return k >= '1' && k <= '8' ? static_cast<unsigned>(k - '0') : 0;
}
}  // namespace

// The page count rounds up: (101 + 7) / 8 is 13, and page 13 holds the last five courses.
FreeCoursesUI::FreeCoursesUI(std::shared_ptr<rt::DisplayObject> lastUI)
    : AbstractGUI(std::move(lastUI)), _totalPage((kCourses + eachPageNum - 1) / eachPageNum) {}

FreeCoursesUI::~FreeCoursesUI() = default;

void FreeCoursesUI::AbstractAdd() {
  _loader->add(Mark::PNAME_MODULE + "/freeCourses/freeCourses.art", ResourceLoader::options(Mark::UI_ID),
               "正在加载自选课程模块..");
  queuePage(1);
  stateWriter_ = FreeMode::makeWriter();
}

void FreeCoursesUI::queuePage(unsigned page) {
  // Cuts the last page short: page 13 would run to 104, so it loads 97 to 101.
  const unsigned last = std::min(page * eachPageNum, kCourses);
  for (unsigned c = courseAt(page, 1); c <= last; ++c) {
    _loader->add(Mark::PNAME_LIB + "/swf/freeCourses/" + std::to_string(c) + ".art",
                 ResourceLoader::options(tileId(c)), "正在加载资源文件..");
    _loader->add(Mark::PNAME_LIB + "/mp3/title/" + std::to_string(c) + ".mp3",
                 ResourceLoader::options(titleId(c)), "正在加载资源文件..");
  }
}

void FreeCoursesUI::AbstractControl() {
  showPageButtons();
  for (unsigned k = 1; k <= eachPageNum; ++k) {
    for (const char* part : {"s", "con"}) {
      if (auto d = _ui->getChild<rt::DisplayObjectContainer>(part + std::to_string(k))) {
        // With the mouse off, these clips and their children cannot become the event target, whose
        // name slotOf needs to be a button's.
        d->setMouseEnabled(false);
        d->setMouseChildren(false);
      }
    }
  }
  layout();
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &FreeCoursesUI::onClick));
  addEvent(_ui, rt::events::kMouseOver, rt::Listener::of(this, &FreeCoursesUI::onPointerOver));
  addEvent(_loader->getSender(), ResourceLoader::BATCH_FAILED, rt::Listener::of(this, &FreeCoursesUI::onPageFailed));
}

void FreeCoursesUI::showPageButtons() {
  if (auto prev = _ui->getChild<rt::DisplayObject>("s_btn")) prev->setVisible(_currentPage > 1);
  if (auto next = _ui->getChild<rt::DisplayObject>("x_btn")) next->setVisible(_currentPage < _totalPage);
}

void FreeCoursesUI::layout() {
  for (unsigned k = 1; k <= eachPageNum; ++k) {
    const unsigned c = courseAt(_currentPage, k);
    const std::string n = std::to_string(k);
    auto btn = _ui->getChild<rt::SimpleButton>("btn" + n);
    auto con = _ui->getChild<rt::MovieClip>("con" + n);
    auto state = _ui->getChild<rt::MovieClip>("s" + n);
    for (const auto& d : {std::static_pointer_cast<rt::DisplayObject>(btn), std::static_pointer_cast<rt::DisplayObject>(con),
                          std::static_pointer_cast<rt::DisplayObject>(state)})
      if (d) d->setVisible(c <= kCourses);
    if (c > kCourses) continue;
    if (state) state->gotoAndStop(2);
    if (btn) btn->setEnabled(true);
    if (!con) continue;
    // Takes out the tile of the page shown before, so tiles do not pile up as pages change.
    if (con->numChildren() > 0) con->removeChildAt(0);
    if (auto tile = _loader->getMovieClip(tileId(c))) con->addChild(tile);
  }
  if (auto page = _ui->getChild<rt::TextField>("page_txt"))
    page->setText(std::to_string(_currentPage) + "/" + std::to_string(_totalPage));
}

// ---- pointer -----------------------------------------------------------------------------------

void FreeCoursesUI::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target || replaying_) return;
  const std::string& name = target->name();
  if (name == "exit_btn") return exit();
  // One page at a time: a page still loading takes no further paging.
  if (name == "s_btn" || name == "x_btn") {
    if (!_loader->batchRunning()) turnPage(name == "x_btn");
    return;
  }
  // During a load _currentPage has already moved but the old tiles still show: on the way from
  // page 1 to 2, slot 3 pictures course 3 and would start course 11.
  if (const unsigned k = slotOf(name); k > 0 && !_loader->batchRunning()) startReplay(courseAt(_currentPage, k));
}

void FreeCoursesUI::onPointerOver(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  if (!target || replaying_) return;
  if (const unsigned k = slotOf(target->name())) speakTitle(courseAt(_currentPage, k));
}

void FreeCoursesUI::turnPage(bool next) {
  if (next ? _currentPage >= _totalPage : _currentPage <= 1) return;
  // onPageFailed goes back to this page, so it is saved before the page number changes.
  pageBeforeLoad_ = _currentPage;
  _currentPage += next ? 1 : -1;
  showPageButtons();
  if (_currentPage <= _loadOkPage) return layout();
  // The callback clears itself so that a later batch cannot count another page. Adding one is
  // right because the page being loaded is the one just after _loadOkPage.
  _loader->callBack(guarded([this] {
    _loader->callBack(nullptr);
    ++_loadOkPage;
    layout();
  }));
  queuePage(_currentPage);
  _loader->start();
}

// The page that could not load is not shown; it loads again the next time the child asks.
void FreeCoursesUI::onPageFailed(rt::Event&) {
  _loader->callBack(nullptr);
  // No layout is needed here, since the tiles of the earlier page were never replaced; only the
  // paging buttons had changed.
  _currentPage = pageBeforeLoad_;
  showPageButtons();
}

// ---- titles ------------------------------------------------------------------------------------

void FreeCoursesUI::speakTitle(unsigned course) {
  // Comes before the checks, so a course without a sound still silences the title that was
  // playing.
  stopTitle();
  if (course > kCourses) return;
  auto sound = _loader->getSound(titleId(course));
  if (!sound) return;
  _sound = std::make_shared<SoundUnit>(sound);
  _sound->play();
}

void FreeCoursesUI::stopTitle() {
  if (_sound) _sound->stop();
}

// ---- replays -----------------------------------------------------------------------------------

void FreeCoursesUI::startReplay(unsigned course) {
  if (course > kCourses) return;
  stopTitle();
  bitmapUI();
  // The flag and the listener must be in place before run, because the replay can end inside that
  // call and onReplayEnd has to find both.
  replaying_ = true;
  replayEnd_ = FreeMode::begin(course);
  addEvent(replayEnd_, UIEvent::MODULE_EXIT, rt::Listener::of(this, &FreeCoursesUI::onReplayEnd));
  FreeMode::run();
}

void FreeCoursesUI::onReplayEnd(rt::Event&) {
  // The listener comes off while replayEnd_ still holds the dispatcher. The learning state is then
  // put back before the list is woken by entityUI.
  removeEvent(replayEnd_, UIEvent::MODULE_EXIT, rt::Listener::of(this, &FreeCoursesUI::onReplayEnd));
  replayEnd_.reset();
  replaying_ = false;
  FreeMode::end(*stateWriter_);
  entityUI();
}

void FreeCoursesUI::exit() {
  // Holds the screen alive until the base exit has returned.
  auto keep = keepAlive();
  stopTitle();
  AbstractGUI::exit();
}
