#pragma once
// Account recovery: asks the service to mail a forgotten password (e-mail and telephone), and a
// direct login of one try that closes every screen and opens a new hub. No screen of the
// application opens it; it is reached by code only.
#include <memory>
#include <string>

#include "com/core/GUI.hpp"
#include "rt/display/text_field.hpp"

class Recovery : public GUI {
 public:
  Recovery();
  ~Recovery() override;

  // Loads the art (again for every screen) and shows it. The screen is held open until it closes.
  void Init();
  // Takes the art off, reports "0x0002" on itself and empties the queue.
  void Clear() override;

  const std::shared_ptr<rt::MovieClip>& art() const { return m_swf; }
  // The text of the last message box this screen showed.
  const std::string& shownMessage() const { return message_; }

  static constexpr const char* kTipAccount = "帐号有误!";
  static constexpr const char* kTipPassword = "密码错误!";
  static constexpr const char* kTipOther = "网络错误,修改失败!";

 private:
  void ShowUI();
  void onArtClick(rt::Event& event);
  void sendRecovery();
  void recoveryArrived();
  void sendLogin();
  void loginArrived();
  std::shared_ptr<rt::TextField> field(const char* name) const;
  void showMessage(const std::string& text);

  std::string m_name, m_pass;  // the login under way
  std::string artAddress_, recoveryId_, loginId_;
  std::string message_;
  bool closed_ = false;
};
