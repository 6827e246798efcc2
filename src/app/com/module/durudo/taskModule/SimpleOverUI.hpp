#pragma once
// The between-stage screens that only offer the next step. Each listens to its buttons by
// instance name and reports the result of the button pressed.
#include <string>
#include <utility>
#include <vector>

#include "com/module/durudo/taskModule/StageOverUI.hpp"

class ButtonsOverUI : public StageOverUI {
 protected:
  // (instance name, result type) per button.
  ButtonsOverUI(std::string file, std::vector<std::pair<std::string, std::string>> buttons, bool byName);
  void AbstractIndeControl() override;

 private:
  void onClick(rt::Event& e);
  std::vector<std::pair<std::string, std::string>> buttons_;
  bool byName_;  // one listener on the whole art, dispatching on the clicked name
};

class AnimationAOver_ui : public ButtonsOverUI {
 public:
  static constexpr const char* BTN_INTOTEACHING = "btn_intoTeaching";
  AnimationAOver_ui();
};

class TeachingOver1_ui : public ButtonsOverUI {
 public:
  static constexpr const char* BTN_INTOPRACTICE_A = "btn_intoPracticeA";
  static constexpr const char* BTN_TEACHINGAGAIN = "btn_teachingAgain";
  TeachingOver1_ui();
};

class TeachingOver2_ui : public ButtonsOverUI {
 public:
  static constexpr const char* BTN_PLAYAGAIN = "event_playAgain";
  static constexpr const char* BTN_TEACHINGAGAIN = "btn_teachingAgain";
  TeachingOver2_ui();
};

class AnimationBOver_ui : public ButtonsOverUI {
 public:
  static constexpr const char* EVENT_RETURNMAINSCECE = "event_returnMainScene";
  AnimationBOver_ui();
};
