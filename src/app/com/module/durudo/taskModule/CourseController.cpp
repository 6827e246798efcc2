/*
 * Drives a single course run as a loop of stage, completion and between-stage screen.
 * GlobalData::j names the stage that courseStart builds; when that stage completes, moduleComplete
 * stores its result and may move j, queueProgress sends what the service must know, and only then
 * does the matching screen open. The button reported by that screen reaches onScreenResult, which
 * starts the next stage, repeats one, opens the summary or ends the run. Endings meet in endRun,
 * which runs once and gives up the reference that keeps the controller alive.
 */
#include "com/module/durudo/taskModule/CourseController.hpp"

#include <cmath>
#include <limits>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/durudo/AbstractAnimation.hpp"
#include "com/module/durudo/AbstractPractice.hpp"
#include "com/module/durudo/AbstractTeaching.hpp"
#include "com/module/durudo/LearningState.hpp"
#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/courses/CourseFactory.hpp"
#include "com/module/durudo/others_ui/Certificate_ui.hpp"
#include "com/module/durudo/others_ui/Error_ui.hpp"
#include "com/module/durudo/taskModule/CourseOver_ui.hpp"
#include "com/module/durudo/taskModule/ScoreOverUI.hpp"
#include "com/module/durudo/taskModule/SimpleOverUI.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"

namespace {
// The course with its own ending: its last move is sent as kAllFinished, it does not set
// currentCourseIsOver, and its closing animation leads to the certificate.
constexpr unsigned kLastCourse = 101;

// Owns the running controller, so it lives on when the opener drops its pointer. There is one
// slot, and a new run overwrites the reference held for an earlier one.
std::shared_ptr<CourseController>& runningSlot() {
  static std::shared_ptr<CourseController> r;
  return r;
}

rt::net::ItemOptions xmlItem(std::string id) {
  rt::net::ItemOptions o;
  o.id = std::move(id);
  o.type = "xml";
  return o;
}

// Tells whether an event came from this stage by comparing addresses. Both sides must be
// EventDispatcher pointers, because with several base classes a base can sit at a different
// address than the whole object; the cast through IIndeModule picks that base. A stage not built
// yet never matches.
template <class T>
bool isModule(const std::shared_ptr<T>& stage, const rt::EventDispatcher* target) {
  return stage && static_cast<const rt::EventDispatcher*>(static_cast<const IIndeModule*>(stage.get())) == target;
}
}  // namespace

CourseController::CourseController() = default;
CourseController::~CourseController() = default;

std::shared_ptr<CourseController> CourseController::running() { return runningSlot(); }

void CourseController::postConstruct() {
  // Done here and not in the constructor, because shared_from_this needs a shared_ptr that already
  // owns the object.
  runningSlot() = std::static_pointer_cast<CourseController>(shared_from_this());
  // Booked before any stage books its own: a logout is known here before the stage closes.
  addEvent(GlobalData::EventOBJ, UIEvent::MEXIT, rt::Listener::of(this, &CourseController::onLogout));
  // The stage code is put aside in zj before the replay overwrites j with the opening animation.
  if (GlobalData::isFree) {
    GlobalData::zj = GlobalData::j;
    GlobalData::j = LearningState::kAnimationA;
  }
  // A later course gets no creator; buildStage then returns null and courseStart ends in
  // cannotRun.
  if (GlobalData::i <= CourseFactory::kLastAuthoredCourse) _creator = CourseFactory::factory(GlobalData::i);
  _loader = std::make_shared<ResourceLoader>();
  courseStart();
}

// Gives null both for a stage that this run has not built and for a code outside the six, so
// callers must test the result before they use it.
std::shared_ptr<IIndeModule> CourseController::stage(unsigned code) const {
  auto asModule = [](const auto& s) -> std::shared_ptr<IIndeModule> { return s ? s->asModule() : nullptr; };
  switch (code) {
    case LearningState::kAnimationA: return asModule(_animationA);
    case LearningState::kTeaching: return asModule(_teaching);
    case LearningState::kPracticeA: return asModule(_practiceA);
    case LearningState::kPracticeB: return asModule(_practiceB);
    case LearningState::kPracticeC: return asModule(_practiceC);
    case LearningState::kAnimationB: return asModule(_animationB);
    default: return nullptr;
  }
}

// Seconds, not milliseconds. Empty until the practice completes in this run or onPracticeTimes
// fills it in from the service.
std::optional<double> CourseController::practiceTime(unsigned k) const {
  return k == 1 ? _practiceATime : k == 2 ? _practiceBTime : k == 3 ? _practiceCTime : std::nullopt;
}

// 0 can mean a score of 0, a practice not completed in this run, or a k outside 1 to 3.
unsigned CourseController::practiceScore(unsigned k) const {
  return k == 1 ? _practiceAScore : k == 2 ? _practiceBScore : k == 3 ? _practiceCScore : 0;
}

// ---- stages ---------------------------------------------------------------------------------------

std::shared_ptr<IIndeModule> CourseController::buildStage(unsigned code) {
  // The generated-question stages of the later courses are not part of this build: without a
  // creator nothing can be built.
  if (!_creator) return nullptr;
  // Set before the creator runs, and again for each stage, because the summary screen switches
  // this shared root to the local one.
  Mark::PNAME_MODULE = GlobalData::webModule;
  switch (code) {
    case LearningState::kAnimationA: _animationA = _creator->createAnimationA(); break;
    case LearningState::kTeaching: _teaching = _creator->createTeaching(); break;
    case LearningState::kPracticeA: _practiceA = _creator->createPracticeA(); break;
    case LearningState::kPracticeB: _practiceB = _creator->createPracticeB(); break;
    case LearningState::kPracticeC: _practiceC = _creator->createPracticeC(); break;
    case LearningState::kAnimationB: _animationB = _creator->createAnimationB(); break;
    default: return nullptr;
  }
  // Read back through stage() to get the common interface. If the creator returned nothing this is
  // null, no events are booked and the caller shows the error.
  auto module = stage(code);
  if (module) addModuleEvents(module);
  return module;
}

// Builds whatever stage j names, so j must already hold its new value when a screen's button leads
// here.
void CourseController::courseStart() {
  if (!buildStage(GlobalData::j)) cannotRun();
}

void CourseController::cannotRun() {
  // Nothing to play (a stage code outside 1 to 6, a course not in this build): say so and give
  // the map back instead of leaving it frozen.
  rt::make<Error_ui>();
  moduleExit();
}

// ---- completion of a stage --------------------------------------------------------------------

void CourseController::moduleComplete(rt::Event& evt) {
  // The sender decides which branch runs, not j, since a repeated teaching can complete while j
  // already stands at a practice. An event from any other sender changes nothing.
  const rt::EventDispatcher* target = evt.target();
  unsigned& j = GlobalData::j;
  bool movedOn = false;
  int passed = 0;
  double ms = 0;
  if (isModule(_animationA, target)) {
    _currentCompleteModule = _animationA->asModule();
    j = LearningState::kTeaching;
    movedOn = true;
  } else if (isModule(_teaching, target)) {
    _currentCompleteModule = _teaching->asModule();
    // When the teaching is repeated from a failed practice, j is already past kTeaching and must
    // stay, or the child would lose the place reached.
    if (j == LearningState::kTeaching) {
      j = LearningState::kPracticeA;
      movedOn = true;
    }
  } else if (isModule(_practiceA, target) || isModule(_practiceB, target) || isModule(_practiceC, target)) {
    const unsigned k = isModule(_practiceA, target) ? 1 : isModule(_practiceB, target) ? 2 : 3;
    auto& practice = k == 1 ? _practiceA : k == 2 ? _practiceB : _practiceC;
    _currentCompleteModule = practice->asModule();
    PracticeResult result;
    // The pointer form of any_cast gives null instead of throwing when the event carries something
    // else; the result then keeps its default values.
    if (const auto* r = std::any_cast<PracticeResult>(&evt.data)) result = *r;
    ms = result.time;
    (k == 1 ? _practiceAScore : k == 2 ? _practiceBScore : _practiceCScore) = result.score;
    (k == 1 ? _practiceATime : k == 2 ? _practiceBTime : _practiceCTime) = Util::getNum(ms / 1000, 1);
    // Passing practice B (k = 2) sets j to 3 + 2 = 5, practice C; passing C gives 6, the closing
    // animation. A lower score leaves j alone, so playAgain still finds the same practice.
    if (result.score == AbstractPractice::totalScore) {
      passed = static_cast<int>(k);
      j = LearningState::kPracticeA + k;
      movedOn = true;
    }
  } else if (isModule(_animationB, target)) {
    // Moves nothing and sends nothing: the course was already reported as finished when practice C
    // was passed.
    _currentCompleteModule = _animationB->asModule();
  } else {
    return;
  }
  _updateProgress = movedOn;
  queueProgress(j, movedOn, passed, ms);
}

// Sends the state and the time in one batch and opens the screen afterwards. Passing practice C of
// course 5 on a normal day queues the finished state, then the time under practice id (5 - 1) * 3
// + 3 = 15. The time goes out in milliseconds, unlike the stored seconds.
void CourseController::queueProgress(unsigned newStage, bool movedOn, int passedPractice, double ms) {
  const unsigned i = GlobalData::i;
  std::vector<std::string> ids;
  // Tested before the flag is set further down; the other way round, the move that finishes the
  // course would not be sent.
  if (movedOn && !GlobalData::currentCourseIsOver && !GlobalData::isFree) {
    unsigned sent = newStage;
    if (newStage == LearningState::kAnimationB)
      sent = i == kLastCourse ? LearningState::kAllFinished : LearningState::kCourseFinished;
    ids.emplace_back("learningState_xml");
    _loader->add(XmlCommand::upDataLearningState(i, sent), xmlItem(ids.back()));
  }
  // A free replay of another course must not mark the day's course finished: it would stop
  // every later progress update of the day's course.
  if (movedOn && newStage == LearningState::kAnimationB && i != kLastCourse && !GlobalData::currentCourseIsOver &&
      !GlobalData::isFree)
    GlobalData::currentCourseIsOver = true;
  if (passedPractice > 0) {
    ids.emplace_back("recordPracticeTime_xml");
    _loader->add(XmlCommand::recordPracticeTime(practiceId(i, static_cast<unsigned>(passedPractice)), ms),
                 xmlItem(ids.back()));
  }
  // A failed practice, a repeated teaching or a free replay's teaching has nothing to send, so the
  // screen opens without waiting.
  if (ids.empty()) return showModuleCompleteUI();
  std::weak_ptr<AbstractModuleManager> weak = weak_from_this();
  // The callback holds only a weak reference and stops if the controller is gone, since it may run
  // after the run has ended.
  _loader->callBack([this, weak, ids] {
    if (!weak.lock()) return;
    // The replies leave the queue, so the next completion can send under the same ids.
    for (const auto& id : ids) _loader->getXML(id, true);
    showModuleCompleteUI();
  });
  _loader->start();
}

// ---- between-stage screens --------------------------------------------------------------------

void CourseController::openScreen(const std::shared_ptr<AbstractIndeGUI>& screen,
                                  std::initializer_list<const char*> results) {
  // Callers must have cleared the previous screen first: its listeners are removed through screen_
  // and screenResults_, and both are overwritten here.
  screen_ = screen;
  // The names are kept so that onScreenResult can remove exactly the listeners booked here.
  screenResults_.assign(results.begin(), results.end());
  for (const auto& r : screenResults_)
    addEvent(screen->asModule(), r, rt::Listener::of(this, &CourseController::onScreenResult));
}

void CourseController::showModuleCompleteUI() {
  // The stage is recognised by comparing pointers. Unbuilt stages are null, so the null test that
  // follows must come first or the first unbuilt stage would match.
  auto s = _currentCompleteModule;
  if (!s) return;
  if (s == stage(LearningState::kAnimationA)) {
    openScreen(rt::make<AnimationAOver_ui>(), {AnimationAOver_ui::BTN_INTOTEACHING});
  } else if (s == stage(LearningState::kTeaching)) {
    if (!_practiceA && !_practiceB && !_practiceC)
      openScreen(rt::make<TeachingOver1_ui>(), {TeachingOver1_ui::BTN_INTOPRACTICE_A, TeachingOver1_ui::BTN_TEACHINGAGAIN});
    else
      openScreen(rt::make<TeachingOver2_ui>(), {TeachingOver2_ui::BTN_PLAYAGAIN, TeachingOver2_ui::BTN_TEACHINGAGAIN});
  } else if (s == stage(LearningState::kAnimationB)) {
    // Certificate_ui takes the place of the usual closing screen and leads to certificateClosed
    // instead of straight to moduleExit.
    if (GlobalData::i == kLastCourse) {
      openScreen(rt::make<Certificate_ui>(), {Certificate_ui::BTN_CLOSE});
      return;
    }
    openScreen(rt::make<AnimationBOver_ui>(), {AnimationBOver_ui::EVENT_RETURNMAINSCECE});
  } else {
    // Only practices are left at this point, so whatever is neither A nor B counts as C.
    const unsigned k = s == stage(LearningState::kPracticeA) ? 1 : s == stage(LearningState::kPracticeB) ? 2 : 3;
    const unsigned score = practiceScore(k);
    const double seconds = practiceTime(k).value_or(0);
    if (score == AbstractPractice::totalScore)
      openScreen(rt::make<PracticePass_ui>(k, score, seconds), {PracticePass_ui::BTN_PASS});
    else
      openScreen(rt::make<PracticeFailed_ui>(score, seconds),
                 {PracticeFailed_ui::BTN_PLAYAGAIN, PracticeFailed_ui::BTN_TEACHINGAGAIN});
  }
}

void CourseController::onScreenResult(rt::Event& e) {
  // Some branches end the run and release the controller, so this reference keeps it alive until
  // the method returns.
  auto keep = weak_from_this().lock();
  // Copied, because the branches still compare it after the screen has been released.
  const std::string type = e.type();
  if (screen_)
    for (const auto& r : screenResults_)
      removeEvent(screen_->asModule(), r, rt::Listener::of(this, &CourseController::onScreenResult));
  const auto s = _currentCompleteModule;
  // Cleared before the branches, because courseOver may open the summary at once through
  // openScreen, and clearing later would drop that new screen.
  screen_.reset();
  screenResults_.clear();
  if (type == AnimationAOver_ui::BTN_INTOTEACHING || type == TeachingOver1_ui::BTN_INTOPRACTICE_A) return courseStart();
  if (type == TeachingOver1_ui::BTN_TEACHINGAGAIN) return teachingAgain();
  if (type == TeachingOver2_ui::BTN_PLAYAGAIN || type == PracticeFailed_ui::BTN_PLAYAGAIN) return playAgain();
  if (type == PracticePass_ui::BTN_PASS) {
    // Practice C is the last one, so its pass leads to the summary; after A or B the next practice
    // starts.
    if (s == stage(LearningState::kPracticeC)) return courseOver();
    return courseStart();
  }
  if (type == CourseOver_ui::BTN_INTOANIMATIONB) return intoAnimationB();
  if (type == AnimationBOver_ui::EVENT_RETURNMAINSCECE) return moduleExit();
  if (type == Certificate_ui::BTN_CLOSE) return certificateClosed();
}

void CourseController::teachingAgain() {
  // A run resumed at a practice has no teaching yet. It is built without touching j, so completing
  // it leads back to the practice where the child was.
  if (!_teaching) {
    if (!buildStage(LearningState::kTeaching)) cannotRun();
    return;
  }
  _teaching->again();
}

void CourseController::playAgain() {
  const unsigned j = GlobalData::j;
  // A failed practice did not move j, so j still names the one to repeat.
  auto& practice = j == LearningState::kPracticeA ? _practiceA : j == LearningState::kPracticeB ? _practiceB : _practiceC;
  if (!practice) {
    // Resumed at a practice and sent to the teaching first: the practice is built now.
    if (!buildStage(j)) cannotRun();
    return;
  }
  practice->again();
}

// ---- course summary ---------------------------------------------------------------------------

void CourseController::courseOver() {
  // If practice A was played in this run, so were B and C, and all three times are known. A run
  // resumed later asks the service for the missing ones: in course 2, resumed at C, those are ids
  // 4 and 5.
  if (_practiceA) return showCourseOver();
  const unsigned i = GlobalData::i;
  std::vector<unsigned> ids{practiceId(i, 1)};
  if (!_practiceB) ids.push_back(practiceId(i, 2));
  std::weak_ptr<AbstractModuleManager> weak = weak_from_this();
  _loader->callBack([this, weak] {
    if (weak.lock()) onPracticeTimes();
  });
  _loader->add(XmlCommand::getPracticeTime(ids), xmlItem("practiceTime_xml"));
  _loader->start();
}

void CourseController::onPracticeTimes() {
  const unsigned idA = practiceId(GlobalData::i, 1);
  // Without a reply the times stay empty and the summary still opens.
  if (auto reply = _loader->getXML("practiceTime_xml", true)) {
    for (auto row : LearningState::root(*reply).children("PracticeID")) {
      const double ms = row.attribute("time").as_double(std::numeric_limits<double>::quiet_NaN());
      // A missing, unreadable or negative time is skipped, so its optional stays empty.
      if (!std::isfinite(ms) || ms < 0) continue;
      const double seconds = Util::getNum(ms / 1000, 1);
      // At most two ids were asked for, so a row that is not practice A belongs to practice B.
      if (LearningState::toUnsigned(row.attribute("id").value()) == idA) _practiceATime = seconds;
      else _practiceBTime = seconds;
    }
  }
  showCourseOver();
}

void CourseController::showCourseOver() {
  // NaN is how CourseOver_ui is told that a time is unknown.
  const double none = std::numeric_limits<double>::quiet_NaN();
  openScreen(rt::make<CourseOver_ui>(_practiceATime.value_or(none), _practiceBTime.value_or(none),
                                     _practiceCTime.value_or(none)),
             {CourseOver_ui::BTN_INTOANIMATIONB});
}

// j already stands at the closing animation, so courseStart builds it and buildStage switches the
// root back to the web module. A free replay ends here instead.
void CourseController::intoAnimationB() {
  Mark::PNAME_MODULE = GlobalData::localModule;
  if (GlobalData::isFree) return moduleExit();
  courseStart();
}

void CourseController::certificateClosed() {
  if (auto map = Map1UI::UI_g()) map->dispatchEvent(UIEvent(Map1UI::EVENT_CHANGE_UI));
  // Moves on to 102, past the last course, after the map has been told to change and before the
  // run ends.
  GlobalData::i = kLastCourse + 1;
  moduleExit();
}

// ---- ends ---------------------------------------------------------------------------------------

void CourseController::moduleExit(rt::Event*) { endRun(GlobalData::isFree); }

// `free` is a copy taken by the caller, because GlobalData::isFree is cleared below while later
// steps still depend on the mode.
void CourseController::endRun(bool free) {
  // The exit of a stage and a logout can both lead here; only the first call counts.
  if (ended_) return;
  ended_ = true;
  auto keep = weak_from_this().lock();
  // Drops queued requests, so no reply opens a screen after the end.
  if (_loader) _loader->removeAll();
  if (free) GlobalData::isFree = false;
  // After a logout the login screen is on top: the map must not come back over it.
  if (!free && !loggedOut_)
    if (auto map = Map1UI::UI_g(); map && GlobalData::mainUI) GlobalData::mainUI->addChild(map);
  if (free) moduleExit2();
  else moduleCleared();
  _creator.reset();
  // Sent after the clean-up, so a listener that opens the next course finds this run finished.
  if (free && !loggedOut_ && GlobalData::mcFree) GlobalData::mcFree->dispatchEvent(UIEvent(UIEvent::MODULE_EXIT));
  else dispatchEvent(UIEvent(UIEvent::MODULE_EXIT));
  releaseSelf();
}

void CourseController::onLogout(rt::Event&) {
  // The run ends here, whatever plays: a stage still loading closes without a word, and one that
  // completed no longer hears the logout. A stage still open closes itself on this same event.
  loggedOut_ = true;
  endRun(GlobalData::isFree);
}

// Does nothing if the slot already belongs to another run, which a MODULE_EXIT listener may have
// started. Otherwise the loop takes the reference and drops it later, so the object is not
// destroyed while its own methods are still on the call stack.
void CourseController::releaseSelf() {
  auto& slot = runningSlot();
  if (slot.get() != this) return;
  if (rt::Loop::hasCurrent()) rt::Loop::current().releaseLater(std::move(slot));
  slot.reset();
}
