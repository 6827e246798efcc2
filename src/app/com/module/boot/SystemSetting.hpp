#pragma once
// The parents' settings, behind the division gate: from the home pane "MC0" to forgetting the
// account on this device ("MC1"), logging in with another account ("MC2") and changing the
// password ("MC3"). The settings art is one clip for the run (shared with the gates), so what was
// typed into a pane is still there at the next opening, except the password fields, which are
// emptied whenever the screen closes.
#include <memory>
#include <string>

#include "com/core/GUI.hpp"
#include "rt/display/text_field.hpp"

class SystemSetting : public GUI {
 public:
  SystemSetting();
  ~SystemSetting() override;

  static constexpr const char* kNeedPassword = "请输入当前帐号的登入密码!";
  static constexpr const char* kWrongPassword = "登入密码错误!";
  static constexpr const char* kTipAccount = "帐号有误!";
  static constexpr const char* kTipPassword = "密码错误!";
  static constexpr const char* kTipOther = "网络错误,修改失败!";
  static constexpr const char* kNeedOld = "请输入原密码!";
  static constexpr const char* kOldLength = "原密码长度不对,长度为4-16位";
  static constexpr const char* kNeedNew = "请输新密码!";
  static constexpr const char* kNewLength = "新密码长度不对,长度为4-16位";
  static constexpr const char* kNotSame = "两次密码输入不同,请检查后重新输入";

  // Loads the settings art unless cached and shows the home pane. Held open until it closes.
  void Init();
  void Clear() override;

  // The pane shown, 0 to 3.
  int m_UIIdx = 0;
  const std::shared_ptr<rt::MovieClip>& art() const { return m_swf; }
  // The first failing check of the password pane's fields, or "" when they may be sent.
  static std::string passwordChangeProblem(const std::string& oldPass, const std::string& newPass,
                                           const std::string& newPass1);

 private:
  void ShowUI();
  void showPane(int index);
  void onArtClick(rt::Event& event);
  void forgetAccount();
  void switchAccount();
  void switchArrived();
  void changePassword();
  void passwordArrived();
  std::shared_ptr<rt::TextField> field(const char* pane, const char* name) const;
  void setTip(const char* pane, const char* name, const std::string& text) const;
  void clearPasswordFields() const;

  std::string m_name, m_pass;  // the account switch under way
  std::string newPass_;       // the password change under way
  std::string switchId_, passId_;
  bool closed_ = false;
};
