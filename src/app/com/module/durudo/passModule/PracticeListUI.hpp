#pragma once
// The practice room of one course: its three practices by the names the service gives
// (`name1_txt`..`name3_txt`), a play button and a ranking button for each, `exit_btn`.
//
// A play button runs that practice outside the course path (from the remote module root): the
// room's art leaves the display and the opener's snapshot stays beneath. A perfect run records
// its time before the pass screen shows its badge; a lower score opens the failure screen and
// sends nothing. Playing again reuses the same practice; leaving it (its own exit button, or the
// result screen's) releases it, asks the opener to freeze itself anew ("0x0009") and brings the
// room back. The ranking button shows the practice's ranking in place of the room. A time the
// service refuses, or a result screen or first ranking page that cannot load, brings the room
// back instead of leaving a frozen picture.
//
// The room reports "0x0007" when it has closed; its exit leaves the fixed remote module root.
#include <memory>

#include "com/core/AbstractIndeGUI.hpp"

class AbstractPractice;
class ICreator;
class RankList_ui;
class ResourceLoader;

class PracticeListUI : public AbstractIndeGUI {
 public:
  explicit PracticeListUI(unsigned id);
  ~PracticeListUI() override;

  // Inspection for hosts and tests.
  unsigned courseID() const { return _courseID; }
  unsigned practiceID() const { return _practiceID; }
  const std::shared_ptr<AbstractPractice>& currentPractice() const { return _currentPractice; }
  const std::shared_ptr<AbstractIndeGUI>& resultScreen() const { return result_; }
  const std::shared_ptr<RankList_ui>& rankList() const { return rankList_; }

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;

 private:
  void onClick(rt::Event& e);
  void play(unsigned k);
  std::shared_ptr<AbstractPractice> createPractice(unsigned k);
  void openRankList(unsigned k);
  void onRankListClosed(rt::Event& e);
  void onRankListFailed(rt::Event& e);
  void onRecordFailed(rt::Event& e);
  void onResultFailed(rt::Event& e);
  void onPracticeShown(rt::Event& e);
  void onPracticeExit(rt::Event& e);
  void onPracticeComplete(rt::Event& e);
  void onTimeRecorded();
  void openResult(const std::shared_ptr<AbstractIndeGUI>& screen);
  void onResultExit(rt::Event& e);
  void onResultPlayAgain(rt::Event& e);
  void stopListeningToResult();
  void endPractice();
  void showRoom();

  unsigned _courseID;
  std::shared_ptr<ICreator> _creator;
  std::shared_ptr<AbstractPractice> _currentPractice;
  unsigned _practiceID = 0;
  unsigned _score = 0;
  double _time = 0;
  std::shared_ptr<AbstractIndeGUI> result_;
  std::shared_ptr<RankList_ui> rankList_;
  std::shared_ptr<ResourceLoader> rankLoader_;
};
