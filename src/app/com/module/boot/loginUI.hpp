#pragma once
// The login screen: a new-user page (ask the service for a guest account) and a known-user page
// (name, masked password, line option, submit). A successful login fills the account fields of
// GlobalData, stores typed credentials (password in the protected store) and the account history,
// reads the ads list, closes the screen and opens the hub.
//
// Opened by the root screen at start-up (Init, or AppInit with invocation credentials), by every
// logout and by the hub's close button; each opening creates a new screen (rt::make<loginUI>()).
// The screen is held open from Init until it closes.
#include <map>
#include <memory>
#include <string>

#include "com/core/GUI.hpp"
#include "rt/display/text_field.hpp"

class loginUI : public GUI {
 public:
  loginUI();
  ~loginUI() override;

  // Shows the form: the new-user page when the store holds no user name.
  void Init();
  // Logs in with the invocation's credentials as soon as the page is built, without the length
  // checks, and stores nothing locally. The password stays in memory only and is wiped on close.
  void AppInit(std::string U, std::string P);
  // Forgets the credentials, takes the art and the screen off, reports "0x0002" on itself.
  void Clear() override;

  // A refused login is sent this many times in all before the hint shows.
  static constexpr int kMaxTries = 3;
  // Shortest name and password the form sends.
  static constexpr int kMinLength = 4;

  // What the screen shows, for its opener and tests.
  const std::shared_ptr<rt::MovieClip>& art() const { return m_swf; }
  bool isAutomatic() const { return m_AppAutoLogin; }
  bool loginPending() const { return loginPending_; }
  int failedTries() const { return m_ErrNum; }

 private:
  void ShowUI();
  void InitUI();
  void GetNewUserAccount();
  void NewUserLogin();
  void Submit();
  void Logining();
  void LoginOK();
  void finishLogin();

  void onArtClick(rt::Event& event);
  void onArtKey(rt::Event& event);
  void showMissingArt();
  void showGuestRetryDialog();
  void setHint(int frame);
  void goPage(bool newUser);

  std::shared_ptr<rt::MovieClip> page(const char* name) const;
  std::shared_ptr<rt::TextField> field(const std::shared_ptr<rt::MovieClip>& on, const char* name) const;

  bool IsNewUser = false;
  std::string UserName, PassWord;
  int m_LineType = 0;
  int m_ErrNum = 0;
  bool m_AppAutoLogin = false;

  std::string artAddress_;
  // The three pages, kept while they are off the art.
  std::map<std::string, std::shared_ptr<rt::MovieClip>> pages_;
  std::string loginId_, adsId_;  // items of the login under way
  bool loginPending_ = false;
  bool signedIn_ = false;  // the login succeeded; the form takes no more input
  bool closed_ = false;
};
