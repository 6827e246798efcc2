#pragma once
// A pass map: the courses of one band as a picture map, each course a clip "mc" + n on frame 1
// (done), 2 (current) or 3 (locked), set once when the map opens. A course clip may hold
// "practice_btn" (that course's practice room) and "task_btn" (the day's task, read afresh from
// the service); "exit_btn" puts the screen beneath back.
//
// Starting the day's course from a pass map abandons it: it stops listening, empties its loader
// and stays off the display; the course controller brings the course map back at the end. A
// number-planet map also tells the planet screen beneath it ("clear") to do the same.
//
// A subclass names its band, its art and whether it is a number-planet map; nothing else.
#include <array>
#include <memory>
#include <string>

#include "com/core/AbstractGUI.hpp"

class PracticeListUI;
class TaskUI;

class AbstractPass : public AbstractGUI {
 public:
  // Dispatched on the screen beneath a number-planet map when the day's task starts from it.
  static constexpr const char* CLEAR = "clear";

  using Range = std::array<unsigned, 2>;

  // The frame of a course clip when `current` is the course of the day.
  static int courseFrame(unsigned course, unsigned current);

  const Range& courseRange() const { return _courseRange; }
  bool isMP() const { return _isMP; }
  const std::shared_ptr<TaskUI>& task() const { return task_; }
  const std::shared_ptr<PracticeListUI>& practiceRoom() const { return room_; }
  // True once the day's course has started from this map: it is never shown again.
  bool abandoned() const { return abandoned_; }

 protected:
  AbstractPass(std::shared_ptr<rt::DisplayObject> lastUI, Range range, std::string art, bool isMP);

  void AbstractAdd() override;
  void AbstractControl() override;
  // None once abandoned: the course controller brings the course map back instead.
  std::shared_ptr<rt::DisplayObject> lastUI() const override;

  Range _courseRange;
  bool _isMP = false;

 private:
  void onClick(rt::Event& e);
  void openPracticeRoom(unsigned course);
  void onRoomFreeze(rt::Event& e);
  void onRoomClosed(rt::Event& e);
  void onRoomFailed(rt::Event& e);
  void stopListeningToRoom();
  void openTask();
  void onTaskState();
  void onTaskClosed(rt::Event& e);
  void onTaskStarted(rt::Event& e);
  void unhookTask();
  void abandon();

  std::string art_;
  std::shared_ptr<TaskUI> task_;
  std::shared_ptr<PracticeListUI> room_;
  bool abandoned_ = false;
};
