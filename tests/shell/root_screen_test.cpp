// The root screen on the virtual clock: start-up order, the music loop, the minutes away, the
// invocation credentials and the back key.
#include "com/core/GlobalProgress.hpp"
#include "com/module/boot/loginUI.hpp"
#include "rt/audio/sound.hpp"
#include "shell_fixture.hpp"

using namespace shelltest;

namespace {
constexpr int64_t kMinute = 60'000;
}

TEST_F(ShellTest, StartUpMasksTheRootSetsTheGlobalStateLoadsTheMusicThenOpensTheLogin) {
  startRoot();
  ASSERT_TRUE(root_->mask());
  EXPECT_EQ(root_->mask()->name(), "动态遮罩");
  EXPECT_DOUBLE_EQ(root_->mask()->width(), 1280);
  EXPECT_DOUBLE_EQ(root_->mask()->height(), 800);
  EXPECT_EQ(GlobalData::MainStage, stage_);
  EXPECT_EQ(GlobalData::DisplayOC.get(), root_.get());
  EXPECT_EQ(GlobalData::mainUI.get(), root_.get());
  EXPECT_EQ(GlobalData::Url_KVRX, "http://127.0.0.1:9/main.ashx");
  // The music loads behind the bar; the login waits for it.
  EXPECT_EQ(root_->progressBar().parent(), root_.get());
  EXPECT_FALSE(root_->currentLogin());

  loop_.advance(200);
  EXPECT_EQ(root_->progressBar().title(), "正在载入默认模块的MP3等资源...");
  EXPECT_EQ(root_->progressBar().parent(), nullptr);
  ASSERT_EQ(GlobalData::BgSound->GetSoundCount(), 1);
  ASSERT_TRUE(GlobalData::BgSound->GetSound(0));
  EXPECT_TRUE(GlobalData::BgSound->playing());
  ASSERT_TRUE(root_->currentLogin());
  EXPECT_FALSE(automaticLogin());
  EXPECT_TRUE(root_->appIni);
}

TEST_F(ShellTest, TheMusicLoopsBackToBackUntilADeactivationStopsIt) {
  startRoot();
  loop_.advance(200);
  const int64_t length = GlobalData::BgSound->GetSound(0)->lengthMs();
  ASSERT_GT(length, 1000);
  for (int round = 0; round < 3; ++round) {
    loop_.advance(length);
    EXPECT_TRUE(GlobalData::BgSound->playing()) << "round " << round;
  }
  deactivate();
  EXPECT_FALSE(GlobalData::BgSound->playing());
  // The return does not restart it: only the hub does.
  activate();
  loop_.advance(length * 2);
  EXPECT_FALSE(GlobalData::BgSound->playing());
}

TEST_F(ShellTest, MissingMusicStaysSilentAndTheLoginOpensAllTheSame) {
  usePackage(partialPackage({"boot/login.art"}));
  startRoot();
  loop_.advance(200);
  EXPECT_EQ(GlobalData::BgSound->GetSoundCount(), 1);
  EXPECT_FALSE(GlobalData::BgSound->GetSound(0));
  EXPECT_FALSE(GlobalData::BgSound->playing());
  EXPECT_TRUE(root_->currentLogin());
}

TEST_F(ShellTest, MinutesAwayDecideTheLogout) {
  struct Case {
    int64_t away;
    bool logsOut;
  };
  const Case cases[] = {
      {60 * kMinute + 59'999, false},  // still 60 whole minutes
      {61 * kMinute, true},
      {-5 * kMinute, false},  // the clock was set back
      {5'000, false},
  };
  startRoot();
  loop_.advance(200);
  for (const auto& c : cases) {
    deactivate();
    const auto stored = GlobalData::getShareObject().get("DeTime");
    ASSERT_TRUE(stored && stored->isNumber());
    EXPECT_DOUBLE_EQ(stored->asNumber(), static_cast<double>(loop_.wallMs()));
    std::shared_ptr<loginUI> loginBefore;
    for (auto& screen : WindowsManager::screens())
      if (auto l = std::dynamic_pointer_cast<loginUI>(screen)) loginBefore = l;
    ASSERT_TRUE(loginBefore);
    const int closesBefore = globalCloses_;
    moveWallClock(c.away);
    activate();
    EXPECT_EQ(globalCloses_ - closesBefore, c.logsOut ? 1 : 0) << c.away;
    loop_.advance(100);
    // A logout opens a fresh login form on top (start-up screens do not hear the global close, so
    // a form already open stays beneath it); otherwise the screen stays as it was.
    std::shared_ptr<loginUI> newest;
    for (auto& screen : WindowsManager::screens())
      if (auto l = std::dynamic_pointer_cast<loginUI>(screen); l && l->art() && l->art()->stage()) newest = l;
    ASSERT_TRUE(newest) << c.away;
    if (c.logsOut) {
      EXPECT_NE(newest, loginBefore) << c.away;
      EXPECT_FALSE(newest && newest->isAutomatic());
      ASSERT_TRUE(newest && newest->parent());
      EXPECT_EQ(newest->parent()->getChildIndex(newest.get()), newest->parent()->numChildren() - 1) << "on top";
    } else {
      EXPECT_EQ(newest, loginBefore) << c.away;
    }
  }
}

TEST_F(ShellTest, WithoutAStoredTimeOrBeforeTheFirstDeactivationAnActivationDoesNothing) {
  // A time left by an earlier run, long ago.
  GlobalData::getShareObject().set("DeTime", static_cast<double>(loop_.wallMs() - 600 * kMinute));
  startRoot();
  invoke(rt::Invocation::kOpenUrl, {"durudo://login?u=kid&p=pw"});
  activate();
  EXPECT_EQ(globalCloses_, 0);
  loop_.advance(200);
  // The start-up's own login is the only one, and it is the automatic one.
  ASSERT_TRUE(root_->currentLogin());
  EXPECT_TRUE(automaticLogin());

  deactivate();
  GlobalData::getShareObject().remove("DeTime");
  const auto login = root_->currentLogin();
  moveWallClock(120 * kMinute);
  activate();
  EXPECT_EQ(globalCloses_, 0);
  EXPECT_EQ(root_->currentLogin(), login);
}

TEST_F(ShellTest, InvocationCredentialsAreReadFromTheQuery) {
  struct Case {
    std::string address;
    std::string u, p;  // expected, starting from "oldU"/"oldP"
  };
  const Case cases[] = {
      {"durudo://login?u=kid&p=secret", "kid", "secret"},
      {"durudo://login?p=secret&u=kid", "kid", "secret"},
      {"durudo://login?x=1&u=kid&p=secret", "kid", "secret"},
      {"durudo://login?u=kid", "kid", "oldP"},
      {"durudo://login", "oldU", "oldP"},
      {"u=kid&p=secret", "kid", "secret"},  // no "?": the whole text is the query
      {"durudo://login?u=a%26b&p=p%3D1%zz", "a%26b", "p%3D1%zz"},  // as they stand: no decoding
      {"durudo://login?u=&p=x=y", "", "x=y"},
  };
  for (const auto& c : cases) {
    std::string u = "oldU", p = "oldP";
    durudo::readCredentials(c.address, u, p);
    EXPECT_EQ(u, c.u) << c.address;
    EXPECT_EQ(p, c.p) << c.address;
  }
  startRoot();
  invoke(rt::Invocation::kOpenUrl, {"durudo://login?u=kid&p=secret"});
  EXPECT_EQ(root_->appU, "kid");
  EXPECT_EQ(root_->appP, "secret");
  invoke(rt::Invocation::kStandard, {});
  EXPECT_EQ(root_->appU, "");
  EXPECT_EQ(root_->appP, "");
}

TEST_F(ShellTest, EveryReturnWhileCredentialsAreHeldLogsInAgainWithOneLoginScreen) {
  startRoot();
  loop_.advance(200);
  const auto formLogin = root_->currentLogin();
  ASSERT_TRUE(formLogin);
  invoke(rt::Invocation::kOpenUrl, {"durudo://login?u=kid&p=secret"});
  for (int round = 0; round < 2; ++round) {
    deactivate();
    moveWallClock(3'000);
    const int closesBefore = globalCloses_;
    activate();
    EXPECT_EQ(globalCloses_ - closesBefore, 1) << "one close per return";
    ASSERT_TRUE(root_->currentLogin());
    EXPECT_TRUE(automaticLogin());
    loop_.advance(300);
    // The tracked screens went; only the new login screen is on the display.
    int logins = 0;
    for (auto& s : WindowsManager::screens()) logins += dynamic_cast<loginUI*>(s.get()) != nullptr;
    EXPECT_EQ(logins, 1);
  }
  EXPECT_EQ(formLogin->parent(), nullptr);

  // Both rules at one return: still a single close and a single, automatic login.
  deactivate();
  moveWallClock(90 * kMinute);
  const int closesBefore = globalCloses_;
  activate();
  EXPECT_EQ(globalCloses_ - closesBefore, 1);
  EXPECT_TRUE(automaticLogin());

  // Another invocation reason ends the automatic logins.
  invoke(rt::Invocation::kStandard, {});
  const auto last = root_->currentLogin();
  deactivate();
  moveWallClock(3'000);
  activate();
  EXPECT_EQ(root_->currentLogin(), last);
}

TEST_F(ShellTest, TheBackKeyOpensOneQuitDialogWhoseButtonsCloseOrQuit) {
  startRoot();
  loop_.advance(200);
  EXPECT_FALSE(pressBack()) << "the back key never leaves the application";
  EXPECT_FALSE(pressBack());
  ASSERT_TRUE(root_->exitDialog());
  const auto first = root_->exitDialog();
  loop_.advance(200);
  ASSERT_TRUE(first->isBuilt());
  EXPECT_EQ(first->uiClip()->parent(), root_.get());
  EXPECT_EQ(root_->exitDialog(), first);

  click(first->uiClip()->getChildByName("btnNO"));
  EXPECT_FALSE(root_->exitDialog());
  EXPECT_TRUE(first->isClosed());
  EXPECT_EQ(first->uiClip()->parent(), nullptr);

  pressBack();
  loop_.advance(200);
  ASSERT_TRUE(root_->exitDialog());
  click(root_->exitDialog()->uiClip()->getChildByName("btnYES"));
  EXPECT_EQ(quits_, 1);

  // A logout closes the open dialog; the next back key opens a new one.
  const auto open = root_->exitDialog();
  GlobalData::EventOBJ->dispatchEvent(UIEvent(UIEvent::MEXIT));
  EXPECT_FALSE(root_->exitDialog());
  EXPECT_TRUE(open->isClosed());
  pressBack();
  EXPECT_TRUE(root_->exitDialog());
  EXPECT_NE(root_->exitDialog(), open);
}

TEST_F(ShellTest, AQuitDialogStillLoadingWhenTheLogoutComesNeverShows) {
  startRoot();
  loop_.advance(200);
  pressBack();
  const auto loading = root_->exitDialog();
  ASSERT_TRUE(loading);
  ASSERT_FALSE(loading->isBuilt());
  GlobalData::EventOBJ->dispatchEvent(UIEvent(UIEvent::MEXIT));
  EXPECT_FALSE(root_->exitDialog());
  loop_.advance(500);
  EXPECT_FALSE(loading->isBuilt());
  EXPECT_TRUE(loading->isClosed());
}

TEST_F(ShellTest, AQuitDialogWhoseArtFailsDoesNotBlockTheBackKey) {
  usePackage(partialPackage({"bg.mp3", "boot/login.art"}));
  startRoot();
  loop_.advance(200);
  pressBack();
  const auto failed = root_->exitDialog();
  loop_.advance(300);
  ASSERT_TRUE(failed);
  EXPECT_TRUE(failed->loadFailed());
  // Art back in place: the next press tries again.
  usePackage(builtPackage());
  pressBack();
  ASSERT_TRUE(root_->exitDialog());
  EXPECT_NE(root_->exitDialog(), failed);
  loop_.advance(300);
  EXPECT_TRUE(root_->exitDialog()->isBuilt());
}
