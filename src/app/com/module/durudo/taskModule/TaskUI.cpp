/*
 * Loads the task art and two course pictures, fills the screen from them and turns button clicks
 * into a way into the course or out of it. GlobalData::i picks the course folder, and
 * GlobalData::j picks the progress picture and the button frame. Starting over rewrites j before
 * intoCourse runs. All entries meet in intoCourse, which completes this screen before it creates
 * the controller.
 */
#include "com/module/durudo/taskModule/TaskUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/durudo/LearningState.hpp"
#include "com/module/durudo/taskModule/CourseController.hpp"
#include "rt/display/display_events.hpp"

namespace {
constexpr const char* kInfo = "正在读取任务信息..";

rt::net::ItemOptions item(const char* id, const char* type = "") {
  rt::net::ItemOptions o;
  o.id = id;
  o.type = type;
  return o;
}

// Empties the holder before adding the picture, so placeholder art does not stay beneath it. A
// missing holder or picture leaves the screen as it was.
void putInto(const std::shared_ptr<rt::MovieClip>& ui, const char* holder, std::shared_ptr<rt::MovieClip> picture) {
  auto h = ui->getChild<rt::DisplayObjectContainer>(holder);
  if (!h || !picture) return;
  h->removeChildren();
  h->addChild(std::move(picture));
}
}  // namespace

TaskUI::TaskUI() = default;
TaskUI::~TaskUI() = default;

void TaskUI::AbstractAdd() {
  const std::string course = Mark::PNAME_LIB + "/swf/courses/course" + std::to_string(GlobalData::i);
  _loader->add(Mark::PNAME_MODULE + "/taskModule/task.art", item(Mark::UI_ID), kInfo);
  _loader->add(course + "/theme.art", item("themeMc"), kInfo);
  _loader->add(course + "/p" + std::to_string(GlobalData::j) + ".art", item("progressMc"), kInfo);
}

void TaskUI::AbstractIndeControl() {
  putInto(_ui, "theme_mc", _loader->getMovieClip("themeMc"));
  putInto(_ui, "progress_mc", _loader->getMovieClip("progressMc"));
  const unsigned j = GlobalData::j;
  // The tests rely on stage codes rising along the course: up to kAnimationA gives frame 1, later
  // codes up to kPracticeC frame 2, and anything beyond frame 3.
  const int btns = j <= LearningState::kAnimationA ? 1 : j <= LearningState::kPracticeC ? 2 : 3;
  if (auto b = _ui->getChild<rt::MovieClip>("btns_mc")) b->gotoAndStop(btns);
  if (auto t = _ui->getChild<rt::MovieClip>("tip_mc")) t->gotoAndStop(btns == 3 ? 2 : 1);
  addEvent(_ui, rt::events::kClick, rt::Listener::of(this, &TaskUI::onClick));
}

void TaskUI::onClick(rt::Event& e) {
  auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
  // A new start waiting for its reply takes no second click.
  if (!target || entering_ || (_loader && _loader->batchRunning())) return;
  const std::string& name = target->name();
  auto keep = keepAlive();
  if (name == "start_btn" || name == "continue_btn") return intoCourse();
  if (name == "again_btn") {
    // Only the local stage is reset here; unlike "newStart_btn", no request is sent before
    // entering.
    GlobalData::j = LearningState::kAnimationA;
    return intoCourse();
  }
  if (name == "newStart_btn") {
    // The service hears the new start before the course begins; a refused reply keeps the
    // screen (the error popup says so).
    GlobalData::j = LearningState::kAnimationA;
    // A weak handle keeps the callback from holding the screen alive while the reply is pending;
    // if the screen has gone by then, the callback does nothing.
    std::weak_ptr<AbstractGUI> weak = keepAlive();
    _loader->callBack([this, weak] {
      if (weak.lock()) intoCourse();
    });
    _loader->add(XmlCommand::upDataLearningState(GlobalData::i, LearningState::kAnimationA),
                 item("learningState_xml", "xml"));
    _loader->start();
    return;
  }
  if (name == "exit_btn") exit();
}

void TaskUI::intoCourse() {
  auto keep = keepAlive();
  // Set before the screen completes, so that onClick refuses any further click and a second
  // controller cannot be started. `keep` makes the member assignment after moduleComplete valid
  // even if completing drops the last outside reference.
  entering_ = true;
  moduleComplete(true, false);
  _courseController = rt::make<CourseController>();
}
