#pragma once
// The division gate before the hub's parents' buttons (settings, review page, more apps): a
// grown-up divides a dividend up to 891 by a one-digit divisor. The right quotient runs the guarded
// action once and closes the gate; a wrong one shows a hint and keeps the question.
#include <functional>
#include <memory>
#include <string>

#include "com/core/GUI.hpp"
#include "rt/display/text_field.hpp"

class UserConfirmation : public GUI {
 public:
  using Action = std::function<void()>;
  explicit UserConfirmation(Action YesExe = {});
  ~UserConfirmation() override;

  static constexpr const char* kWrongAnswer = "答案错误！请重新输入！";

  // Loads the settings art unless cached and shows the gate. It is held open until it closes.
  void Init();
  void Clear() override;

  // Divisor, quotient and dividend of the question.
  int m_x = 0, m_y = 0, m_z = 0;
  const std::shared_ptr<rt::MovieClip>& panel() const { return panel_; }

 private:
  void ShowUI();
  void setingXYZ();
  void onPanelClick(rt::Event& event);
  std::shared_ptr<rt::TextField> field(const char* name) const;

  Action m_EexYES;
  std::shared_ptr<rt::MovieClip> panel_;
  bool closed_ = false;
};
