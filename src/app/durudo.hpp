#pragma once
// The root screen: the container every screen is added to, for the whole run. At start-up it masks
// itself to the stage, starts the window tracker and the global state, loads and loops the
// background music behind the progress bar, then opens the login screen (automatic with invocation
// credentials). It records every deactivation, logs out after more than 60 whole minutes away,
// logs in again on every return while invocation credentials are held, and turns the back key into
// the quit dialog, one at a time.
//
// Choices of this implementation:
// - Activations before the first deactivation of a run do nothing: the start-up opens its own
//   login screen, and a DeTime left by an earlier run says nothing about this one.
// - A return that logs out while credentials are held opens only the automatic login screen: the
//   close goes out once, then the tracked screens (and a login screen of ours still loading) are
//   swept and one login screen logs in again.
#include <memory>
#include <string>

#include "com/core/GUI.hpp"
#include "rt/core/event.hpp"

class ExitUI;
class loginUI;

class durudo : public GUI {
 public:
  static constexpr const char* kMusic = "/appapk/bg.mp3";
  static constexpr const char* kMusicId = "bgmp3";
  static constexpr int64_t kMaxMinutesAway = 60;

  // `application` is where the platform reports "invoke", "activate" and "deactivate" (the host's
  // events); it must outlive the root screen.
  explicit durudo(rt::EventDispatcher& application);
  ~durudo() override;


  std::string appU, appP;
  bool appIni = false;

  // The login screen the root opened last (while it is open).
  std::shared_ptr<loginUI> currentLogin() const { return login_.lock(); }
  // The quit dialog while it is open, or none.
  std::shared_ptr<ExitUI> exitDialog() const;

  // The query fields "u" and "p" of an invoked address, percent-decoded; absent fields stay as given.
  static void readCredentials(const std::string& address, std::string& u, std::string& p);

 protected:
  void postConstruct() override;

 private:
  void onAddedToStage(rt::Event& e);
  void onMusicLoaded();
  void onMusicComplete(rt::Event& e);
  void onInvoke(rt::Event& e);
  void onActivate(rt::Event& e);
  void onDeactivate(rt::Event& e);
  void onKeyDown(rt::Event& e);
  void openLogin(bool automatic);

  rt::EventDispatcher& app_;
  std::weak_ptr<loginUI> login_;
  std::weak_ptr<ExitUI> exitUI_;
  bool deactivatedThisRun_ = false;
};
