#pragma once
// The number-pattern worksheet: an options page (difficulty, number range), then a sheet of five
// rows, each a sequence of one rule with one term to fill in on the on-screen keypad, the check
// with a mark and the right number per row, a hint page and the next sheet. Opened from the logic
// hub and from the practice-room hub with the opener's clip, which comes back when it exits.
#include <memory>
#include <string>
#include <vector>

#include "com/core/AbstractGUI.hpp"
#include "com/module/durudo/logicModule/RulesItem.hpp"
#include "rt/core/timer.hpp"

class Keyboard_ui;
class SoundUnit;

class GuiLvUI : public AbstractGUI {
 public:
  explicit GuiLvUI(std::shared_ptr<rt::DisplayObject> lastUI);
  ~GuiLvUI() override;

  // Inspection for tests.
  const std::vector<std::shared_ptr<guilv::RulesItem>>& rows() const { return _itemAry; }
  const std::vector<std::shared_ptr<rt::MovieClip>>& marks() const { return _dcAry; }
  const std::string& difficultyName() const { return _dName; }
  unsigned maxNum() const { return _maxNum; }
  unsigned seconds() const { return _s; }
  const std::shared_ptr<Keyboard_ui>& keypad() const { return keyboard_ui; }

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;
  void modExit(rt::Event& e) override;

 private:
  void onClick(rt::Event& e);
  void onTxtClick(rt::Event& e);
  void onTick(rt::Event& e);
  void onKeypadShown(rt::Event& e);
  void onCursorUpdate(rt::Event& e);
  void deal();
  void check();
  void next();
  void showTips();
  void backFromTips();
  void leave();
  void clearRows();
  void showKeypad();
  std::shared_ptr<rt::MovieClip> clip(const std::string& name) const;

  std::vector<std::shared_ptr<guilv::RulesItem>> _itemAry;
  std::vector<std::shared_ptr<rt::MovieClip>> _dcAry;
  std::string _dName;
  unsigned _maxNum = 20;
  std::shared_ptr<rt::Timer> _time;
  unsigned _s = 0;
  std::shared_ptr<Keyboard_ui> keyboard_ui;
  std::shared_ptr<SoundUnit> checkSound_;
  std::shared_ptr<rt::MovieClip> show_;
  std::shared_ptr<rt::MovieClip> tip_;
};
