#pragma once
// The smart question setter: the child picks the range, the number of steps, the operations (in
// the order ticked, which the formula maker's choice follows) and brackets; "play_btn" opens a
// worksheet of mixed formulas titled after the choice. Closing the worksheet brings the setter
// back with the same choices.
#include <memory>
#include <string>
#include <vector>

#include "com/core/AbstractGUI.hpp"
#include "com/module/durudo/operationModule/TopicInfo.hpp"

class Menu;

class ZhiNengChuTiUI : public AbstractGUI {
 public:
  explicit ZhiNengChuTiUI(std::shared_ptr<rt::DisplayObject> lastUI);
  ~ZhiNengChuTiUI() override;

  // The values of the drop-downs' texts; 0 for a text outside their tables.
  static double rangeValue(const std::string& text);
  static int stepValue(const std::string& text);
  // The worksheet's title: "20以内的加法、减法混合运算(带括号)"; ticked are operation indexes 0-3.
  static std::string titleFor(double range, const std::vector<int>& ticked, bool brackets);

  const std::shared_ptr<Menu>& rangeMenu() const { return range_; }
  const std::shared_ptr<Menu>& stepMenu() const { return steps_; }
  const std::shared_ptr<AbstractGUI>& worksheet() const { return _newModule; }

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;
  void modExit(rt::Event& e) override;

 private:
  void onClick(rt::Event& e);
  void play();
  void releaseMenus();

  std::shared_ptr<Menu> range_;
  std::shared_ptr<Menu> steps_;
};
