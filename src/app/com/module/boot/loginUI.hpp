#pragma once
// The login screen: a new-user page (guest account) and a known-user page (name, password, line).
// Opened by the root screen at start-up (Init, or AppInit with invocation credentials), by every
// logout and by the hub's close button; each opening creates a new screen.
// (Being finished: it becomes a GUI screen as soon as the start-up base lands.)
#include <memory>
#include <string>

class loginUI : public std::enable_shared_from_this<loginUI> {
 public:
  loginUI();
  virtual ~loginUI();

  // Shows the form: the new-user page when the store holds no user name.
  void Init();
  // Logs in with the invocation's credentials without the form; stores nothing locally.
  void AppInit(std::string U, std::string P);
};
