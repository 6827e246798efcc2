#pragma once
// The result panel a level menu shows after a finished logic game: its time and score, the
// closing sound, and the choice to close (BTN_CLOSE) or to play again (BTN_PLAYAGAIN). It reports
// neither "0x0007" nor "0x0008": the opener listens for the two types below.
#include <memory>
#include <string>

#include "com/core/AbstractIndeGUI.hpp"

class SoundUnit;

class LogicGameOver_ui : public AbstractIndeGUI {
 public:
  static constexpr const char* BTN_CLOSE = "btn_close";
  static constexpr const char* BTN_PLAYAGAIN = "btn_playAgain";

  LogicGameOver_ui(std::string time, std::string score);
  ~LogicGameOver_ui() override;

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;

 private:
  void onClick(rt::Event& e);
  std::string _time;
  std::string _score;
  std::shared_ptr<SoundUnit> _sound;
};
