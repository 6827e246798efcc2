#pragma once
// Column arithmetic: the child picks a range, an addend count for chain addition and one of five
// operations, then works an endless run of column problems box by box on the keypad, judged row
// by row on OK, with counts of answers, right and wrong ones and a running clock.
//
// Every OK counts as an answer: a wrong problem stays with the child's digits for correction and
// counts again. "next_btn" skips to a new problem without counting.
#include <memory>
#include <string>

#include "com/core/AbstractGUI.hpp"

class Keyboard_ui;
class Menu;
class SoundUnit;
namespace rt {
class Timer;
class TextField;
}

class ShuShiUI : public AbstractGUI {
 public:
  explicit ShuShiUI(std::shared_ptr<rt::DisplayObject> lastUI);
  ~ShuShiUI() override;

  // The largest number of a range text ("20以内" -> 20), 0 outside the five offered.
  static double rangeValue(const std::string& text);

  int answered() const { return answered_; }
  int rightCount() const { return right_; }
  int wrongCount() const { return wrong_; }
  const std::shared_ptr<Keyboard_ui>& keypad() const { return keypad_; }
  const std::shared_ptr<Menu>& rangeMenu() const { return maxNum_; }
  const std::shared_ptr<Menu>& countMenu() const { return jiaNum_; }

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;
  void modExit(rt::Event& e) override;

 private:
  void onClick(rt::Event& e);
  void onTick(rt::Event& e);
  void onKeypadShown(rt::Event& e);
  void onCursorUpdate(rt::Event& e);
  void onTxtClick(rt::Event& e);
  void onMarkRight(rt::Event& e);
  void onMarkWrong(rt::Event& e);
  void start(const std::string& type, int addends);
  void showProblem();
  void judge();
  void resetFeedback();
  void release();
  void hideCaret();
  void setInput(bool on);
  std::shared_ptr<rt::MovieClip> game(const std::string& name) const;

  std::shared_ptr<Keyboard_ui> keypad_;
  bool keypadLoaded_ = false;
  std::shared_ptr<Menu> jiaNum_, maxNum_;
  std::shared_ptr<rt::MovieClip> setup_, game_, mark_, figure_;
  std::shared_ptr<rt::Timer> clock_;
  std::shared_ptr<SoundUnit> rightSound_, wrongSound_;
  double max_ = 0;
  int addends_ = 3;
  int answered_ = 0, right_ = 0, wrong_ = 0, seconds_ = 0;
  bool started_ = false;
};
