#pragma once
// Runs one course through its six stages (opening animation, teaching, practices A, B and C,
// closing animation), with a between-stage screen after each stage whose result decides what
// comes next. It moves the stage code GlobalData::j forward, sends the progress and the times of
// passed practices to the learning service, and has no art of its own.
//
// Rules:
//  - The stage code moves only forward and only on a first completion: the opening animation
//    (to 2), the teaching while at 2 (to 3), a practice passed with exactly 100 (to 4, 5, 6).
//  - While the day's course is not finished and no free replay runs, every move is sent
//    (upDataLearningState); the move to 6 is sent as 8 (course 101: 9) and marks the day's course
//    finished. Every passed practice records its time, in every mode; the state update goes first.
//  - A free replay (GlobalData::isFree) starts at stage 1, sends no state, plays no closing
//    animation and always ends with "0x0007" on GlobalData::mcFree.
//  - A run that can build no stage (a stage code outside 1 to 6, a course with no stages in this
//    build) shows the error popup and ends at once, so the map comes back.
//  - A logout ends the run without putting the map back: the login screen must stay on top.
//
// The controller holds itself from construction to its end; openers may forget it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/core/AbstractModuleManager.hpp"
#include "rt/display/display_object.hpp"

class AbstractAnimation;
class AbstractTeaching;
class AbstractPractice;
class AbstractIndeGUI;
class ICreator;
class ResourceLoader;

class CourseController : public AbstractModuleManager, public rt::TwoPhase {
 public:
  CourseController();
  ~CourseController() override;

  // The practice id of practice k (1 to 3) of a course: (course - 1) * 3 + k.
  static unsigned practiceId(unsigned course, unsigned k) { return (course - 1) * 3 + k; }

  // The controller of the run in progress, if any.
  static std::shared_ptr<CourseController> running();

  // Inspection.
  const std::shared_ptr<AbstractIndeGUI>& currentScreen() const { return screen_; }
  std::shared_ptr<IIndeModule> stage(unsigned code) const;
  std::optional<double> practiceTime(unsigned k) const;
  unsigned practiceScore(unsigned k) const;
  bool hasEnded() const { return ended_; }

 protected:
  void postConstruct() override;
  void moduleComplete(rt::Event& evt) override;
  void moduleExit(rt::Event* evt = nullptr) override;

 private:
  void courseStart();
  std::shared_ptr<IIndeModule> buildStage(unsigned code);
  std::shared_ptr<IIndeModule> buildGeneratedStage(unsigned code);
  void queueProgress(unsigned newStage, bool movedOn, int passedPractice, double ms);
  void showModuleCompleteUI();
  void openScreen(const std::shared_ptr<AbstractIndeGUI>& screen, std::initializer_list<const char*> results);
  void onScreenResult(rt::Event& e);
  void teachingAgain();
  void playAgain();
  void courseOver();
  void onPracticeTimes();
  void showCourseOver();
  void intoAnimationB();
  void certificateClosed();
  void cannotRun();
  void endRun(bool free);
  void onLogout(rt::Event& e);
  void releaseSelf();

  std::shared_ptr<ICreator> _creator;
  std::shared_ptr<ResourceLoader> _loader;
  bool _updateProgress = false;
  std::shared_ptr<IIndeModule> _currentCompleteModule;
  std::shared_ptr<AbstractAnimation> _animationA, _animationB;
  std::shared_ptr<AbstractTeaching> _teaching;
  std::shared_ptr<AbstractPractice> _practiceA, _practiceB, _practiceC;
  std::optional<double> _practiceATime, _practiceBTime, _practiceCTime;
  unsigned _practiceAScore = 0, _practiceBScore = 0, _practiceCScore = 0;

  std::shared_ptr<AbstractIndeGUI> screen_;  // the between-stage screen shown
  std::vector<std::string> screenResults_;
  bool ended_ = false;
  bool loggedOut_ = false;
};
