#pragma once
// The task screen of the day's course: the course's theme picture in `theme_mc`, the picture of
// its stage in `progress_mc`, and the buttons of `btns_mc` by the stage code: frame 1 a course
// not begun ("start_btn"), frame 2 a course under way ("continue_btn", "newStart_btn"), frame 3 a
// finished course ("again_btn"); `tip_mc` frame 2 says the course is finished.
//
// Entering the course completes the screen without a snapshot and with its loader released
// ("0x0008", no data), then starts the course controller. "exit_btn" reports "0x0007".
// "newStart_btn" first sets the service's stage back to 1 and enters only once it answered.
#include <memory>

#include "com/core/AbstractIndeGUI.hpp"

class CourseController;

class TaskUI : public AbstractIndeGUI {
 public:
  TaskUI();
  ~TaskUI() override;

  const std::shared_ptr<CourseController>& courseController() const { return _courseController; }

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;

 private:
  void onClick(rt::Event& e);
  void intoCourse();

  std::shared_ptr<CourseController> _courseController;
  bool entering_ = false;
};
