#pragma once
// The practice room's two result screens, kept apart from the course path's screens of the same
// names: a growing score bar with the score, the time and a random `effects` picture, the
// screen's sound once, `exit_btn` ("btn_exit") and `playAgain_btn` ("btn_playAgain"), each
// reported after the screen has closed itself.
//
// The pass screen (always from the fixed local module root) also asks the service how the run
// compares (getPracticeState) and plays one badge: State 1 `jr_mc`, 2 `pjl_mc`, 3 `wr_mc`; each
// badge runs to its last frame and its sparkle `xg_mc` to frame 15. Any other State shows none.
#include <string>

#include "com/module/durudo/taskModule/ScoreOverUI.hpp"

namespace passModule {

inline constexpr const char* BTN_EXIT = "btn_exit";
inline constexpr const char* BTN_PLAYAGAIN = "btn_playAgain";

class PracticePass_ui : public ScoreOverUI {
 public:
  static constexpr const char* BTN_EXIT = passModule::BTN_EXIT;
  static constexpr const char* BTN_PLAYAGAIN = passModule::BTN_PLAYAGAIN;
  // `time` in milliseconds; `id` the practice id.
  PracticePass_ui(unsigned score, double time, unsigned id);

  // The badge chosen by the last reply (0: none).
  int badge() const { return badge_; }

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;
  void onClick(rt::Event& e) override;

 private:
  void setUpBadges();
  unsigned id_;
  double ms_;
  int badge_ = 0;
};

class PracticeFailed_ui : public ScoreOverUI {
 public:
  static constexpr const char* BTN_EXIT = passModule::BTN_EXIT;
  static constexpr const char* BTN_PLAYAGAIN = passModule::BTN_PLAYAGAIN;
  // `time` in milliseconds.
  PracticeFailed_ui(unsigned score, double time);

 protected:
  void onClick(rt::Event& e) override;
};

// Milliseconds as the room's screens print seconds: cut to one decimal (8350 -> 8.3).
double secondsOf(double ms);

}  // namespace passModule
