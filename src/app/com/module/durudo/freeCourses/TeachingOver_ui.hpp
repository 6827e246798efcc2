#pragma once
// The end screen of the teaching-only replay: "teachingAgain_btn" and "exit_btn" close it and
// report BTN_TEACHINGAGAIN or BTN_EXIT.
#include "com/core/AbstractIndeGUI.hpp"

class TeachingOver_ui : public AbstractIndeGUI {
 public:
  static constexpr const char* BTN_TEACHINGAGAIN = "btn_teachingAgain";
  static constexpr const char* BTN_EXIT = "btn_exit";

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;

 private:
  void onClick(rt::Event& e);
};
