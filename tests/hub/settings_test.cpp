// The settings screen's panes against the embedded learning service.
#include "com/event/UIEvent.hpp"
#include "com/module/boot/SystemSetting.hpp"
#include "com/module/boot/loginUI.hpp"
#include "parents_fixture.hpp"

namespace hubtest {
namespace {

using rt::store::Stores;

class SettingsTest : public ParentsTest {
 protected:
  std::shared_ptr<SystemSetting> openSettings() {
    auto s = rt::make<SystemSetting>();
    s->Init();
    EXPECT_TRUE(pumpUntil([&] { return s->art() && s->parent(); })) << "the settings did not show";
    return s;
  }
  // MC0 is the menu with the buttons btn1 to btn3; each opens the pane of its number.
  static std::shared_ptr<rt::DisplayObjectContainer> pane(const std::shared_ptr<SystemSetting>& s, int k) {
    return s->art()->getChild<rt::DisplayObjectContainer>("MC" + std::to_string(k));
  }
  static std::shared_ptr<rt::TextField> field(const std::shared_ptr<SystemSetting>& s, int k, const char* name) {
    return text(pane(s, k), name);
  }
  // Gives the index of the visible pane, -1 when there is none and -2 when more than one shows, so
  // a check for pane 2 also proves the others hidden. Panes 0 and 2 together give 0 first and then
  // -2.
  static int shownPane(const std::shared_ptr<SystemSetting>& s) {
    int shown = -1;
    for (int k = 0; k <= 3; ++k)
      if (pane(s, k)->visible()) shown = shown == -1 ? k : -2;
    return shown;
  }
  // Asks the service with a request of the test's own, so the answer does not depend on what the
  // screen or the stores hold. The account is the one in GlobalData at the time of the call.
  bool canLogin(const std::string& password) {
    auto res = direct_->Post("/main.ashx", *XmlCommand::getUserLogin(GlobalData::UserAccount, password).body, "application/x-www-form-urlencoded");
    return res && res->body.find("<Success>1</Success>") != std::string::npos;
  }
  static std::string storedPassword() {
    const auto v = Stores::protectedStore("mainStore").get("PassWord");
    return v ? v->asString() : "<none>";
  }
};

TEST_F(SettingsTest, PasswordFieldsAreCheckedInOrderBeforeAnythingIsSent) {
  struct Case {
    const char *oldPass, *newPass, *confirmation, *problem;
  };
  // Named variables, because the cases keep bare pointers into them.
  const std::string p16(16, 'p'), p17(17, 'p');
  // The checks run in a fixed order and the first failure is reported: "abc" with no new password
  // is told about the old one's length, not about the missing one. Lengths of 4 and 16 pass, 3 and
  // 17 do not. Nothing is trimmed, so a trailing space makes the two new passwords differ.
  for (const Case& c : {
           Case{"", "", "", SystemSetting::kNeedOld},
           Case{"abc", "", "", SystemSetting::kOldLength},
           Case{p17.c_str(), "abcd", "abcd", SystemSetting::kOldLength},
           Case{"abcd", "", "", SystemSetting::kNeedNew},
           Case{"abcd", "abc", "abc", SystemSetting::kNewLength},
           Case{"abcd", p17.c_str(), p17.c_str(), SystemSetting::kNewLength},
           Case{"abcd", "Abcd", "abcd", SystemSetting::kNotSame},
           Case{"abcd", "abcd ", "abcd", SystemSetting::kNotSame},
           Case{"abcd", p16.c_str(), p16.c_str(), ""},
           Case{p16.c_str(), "abcd", "abcd", ""},
           Case{"abcd", "abcd", "abcd", ""},  // the same password goes out: the service decides
       })
    EXPECT_EQ(SystemSetting::passwordChangeProblem(c.oldPass, c.newPass, c.confirmation), c.problem)
        << c.oldPass << " / " << c.newPass << " / " << c.confirmation;
}

TEST_F(SettingsTest, PanesOpenAndReturnAndTypedPasswordsGoWhenTheScreenCloses) {
  signIn();
  auto s = openSettings();
  EXPECT_EQ(shownPane(s), 0);
  EXPECT_EQ(text(s->art(), "txtAccount")->text(), GlobalData::UserAccount);
  EXPECT_EQ(field(s, 1, "txtAccount")->text(), GlobalData::UserAccount);
  // Indexed by pane number; the empty first entry just keeps pane 1 at index 1.
  const char* firstField[] = {"", "txtPass", "b2UserName", "oldPass"};
  for (int k = 1; k <= 3; ++k) {
    click(find(pane(s, 0), "btn" + std::to_string(k)));
    EXPECT_EQ(shownPane(s), k);
    // Puts the typing focus into the pane, as a tap would, so that leaving the pane has a focus to
    // take away.
    stage_->setFocus(field(s, k, firstField[k]).get());
    click(find(pane(s, k), "btn" + std::to_string(k) + "NO"));
    EXPECT_EQ(shownPane(s), 0);
    EXPECT_NE(stage_->focus(), field(s, k, firstField[k]).get()) << "typing would go on into a hidden pane";
  }
  field(s, 2, "b2UserName")->setText("another1");
  for (auto [k, name] : {std::pair{1, "txtPass"}, {2, "b2PassWord"}, {3, "oldPass"}, {3, "newPass"}, {3, "newPass1"}})
    field(s, k, name)->setText("typed-secret");
  click(find(s->art(), "btnClose"));
  EXPECT_EQ(s->parent(), nullptr);

  // One art for the run: the name typed stays, no password does.
  auto again = openSettings();
  EXPECT_EQ(again->art(), s->art());
  EXPECT_EQ(field(again, 2, "b2UserName")->text(), "another1");
  for (auto [k, name] : {std::pair{1, "txtPass"}, {2, "b2PassWord"}, {3, "oldPass"}, {3, "newPass"}, {3, "newPass1"}})
    EXPECT_EQ(field(again, k, name)->text(), "") << name;
}

TEST_F(SettingsTest, PasswordChangeIsJudgedByTheServiceAndOnlyTheNewPasswordLogsInAfterIt) {
  signIn();
  auto s = openSettings();
  click(find(pane(s, 0), "btn3"));
  // Both new-password fields get the same text, so a refusal here is about the length or the old
  // password, not a mismatch.
  auto type = [&](const char* oldPass, const char* newPass) {
    field(s, 3, "oldPass")->setText(oldPass);
    field(s, 3, "newPass")->setText(newPass);
    field(s, 3, "newPass1")->setText(newPass);
    click(find(pane(s, 3), "btn3YES"));
  };
  // A local check fails: nothing is sent.
  type("secret1", "abc");
  EXPECT_EQ(field(s, 3, "mc3TIP")->text(), SystemSetting::kNewLength);
  pumpFor(50);
  EXPECT_TRUE(proxy_->seen("Manager_Pass").empty());

  // The service refuses a wrong old password: its message shows, the typing and the store stay.
  type("wrongold", "newpass1");
  // The try before left kNewLength in the tip, so this wait depends on the click emptying it
  // before the request goes out.
  ASSERT_TRUE(pumpUntil([&] { return !field(s, 3, "mc3TIP")->text().empty(); }));
  EXPECT_EQ(field(s, 3, "mc3TIP")->text(), "原密码错误!");
  EXPECT_EQ(field(s, 3, "oldPass")->text(), "wrongold");
  EXPECT_EQ(shownPane(s), 3);
  EXPECT_EQ(storedPassword(), "secret1");
  EXPECT_TRUE(canLogin("secret1"));

  type("secret1", "newpass1");
  // Success has no text of its own: the return to the menu is the sign of it.
  ASSERT_TRUE(pumpUntil([&] { return shownPane(s) == 0; }));
  EXPECT_EQ(field(s, 3, "mc3TIP")->text(), "");
  const auto sent = proxy_->seen("Manager_Pass");
  // The refused try and the accepted one; the try that failed the local check left no request.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[1].body.find("<P1>secret1</P1><P2>newpass1</P2><Type>0</Type><Uid>"), std::string::npos) << sent[1].body;
  EXPECT_FALSE(canLogin("secret1"));
  EXPECT_TRUE(canLogin("newpass1"));
  EXPECT_EQ(storedPassword(), "newpass1");
  EXPECT_EQ(Stores::plain("mainStore").get("LineType")->asNumber(), 0);
  s->Clear();
  // storedPassword() has just read it back, so it is in the store; the scan shows that the files
  // hold it in another form.
  EXPECT_EQ(allStoredBytes().find("newpass1"), std::string::npos) << "a password lies in a file in the clear";
}

TEST_F(SettingsTest, ForgettingTheAccountNeedsItsPasswordAndLeavesNothingOfItBehind) {
  const long long uid = signIn();
  // A second account in the history, to show that forgetting removes one entry and not the whole
  // list.
  AccountHistory::Update({"other-uid", "otherkid", "otherpass", AccountHistory::now()});
  auto s = openSettings();
  click(find(pane(s, 0), "btn1"));
  for (auto [typed, tip] : {std::pair{"", SystemSetting::kNeedPassword}, {"secret2", SystemSetting::kWrongPassword}}) {
    field(s, 1, "txtPass")->setText(typed);
    click(find(pane(s, 1), "btn1YES"));
    EXPECT_EQ(field(s, 1, "txtTip")->text(), tip);
    EXPECT_EQ(s->parent(), root_.get());
  }
  int globalCloses = 0;
  // The listener is identified by its owner and key, so an empty function with the same pair is
  // enough to remove it. It must be removed, as EventOBJ is global and the lambda refers to a
  // local counter.
  GlobalData::EventOBJ->addEventListener(UIEvent::MEXIT,
                                         rt::Listener::keyed(this, "close", [&](rt::Event&) { ++globalCloses; }));
  field(s, 1, "txtPass")->setText("secret1");
  click(find(pane(s, 1), "btn1YES"));
  GlobalData::EventOBJ->removeEventListener(UIEvent::MEXIT, rt::Listener::keyed(this, "close", {}));

  EXPECT_EQ(globalCloses, 1) << "the logout closes the hub and every listening screen";
  EXPECT_EQ(s->parent(), nullptr);
  // The name is in the plain store and the password in the protected one of the same name, so both
  // have to be cleared.
  EXPECT_FALSE(Stores::plain("mainStore").has("UserName"));
  EXPECT_FALSE(Stores::protectedStore("mainStore").has("PassWord"));
  EXPECT_TRUE(Stores::plain("mainStore").has("LineType")) << "the other keys stay";
  const auto history = AccountHistory::getAccounts();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].UID, "other-uid");
  EXPECT_NE(history[0].UID, std::to_string(uid));
  EXPECT_EQ(allStoredBytes().find("secret1"), std::string::npos);
  auto login = waitFor<loginUI>();
  ASSERT_TRUE(login);
  EXPECT_TRUE(pumpUntil([&] { return login->art() && login->art()->getChildByName("mcOne") != nullptr; }))
      << "a login with no stored name opens on the new-user page";
}

TEST_F(SettingsTest, SwitchingAccountTriesOnceShowsItsHintsAndOnSuccessOpensAHubForTheOtherAccount) {
  signIn();
  const std::string before = GlobalData::UserAccount;
  // login() replaces the account in GlobalData, so the name and id are copied out before the next
  // signIn(). That one also writes the stores, which the switch then has to overwrite.
  login();  // a second account to switch to, "secret1" as well
  const std::string other = GlobalData::UserAccount;
  const std::string otherUid = GlobalData::UserOpenID;
  signIn();  // back as a third account
  int hubs = 0;
  // Counts the hub openings in place of opening one; TearDown() clears it.
  HubOpener::set([&] { ++hubs; });
  auto s = openSettings();
  click(find(pane(s, 0), "btn2"));
  struct Case {
    std::string name, password;
    int broken;
    const char* tip;
  };
  // An unknown account, a wrong password and a broken reply each have a hint of their own, and
  // none may open a hub or clear the password typed.
  for (const Case& c : {Case{"nobody99", "whatever", 0, SystemSetting::kTipAccount},
                        Case{other, "wrongpw1", 0, SystemSetting::kTipPassword},
                        Case{other, "secret1", 1, SystemSetting::kTipOther}}) {
    // Requests of earlier rounds are dropped, so one Login seen means one try in this round.
    proxy_->forget();
    if (c.broken) proxy_->breakNext("Login", c.broken);
    field(s, 2, "b2UserName")->setText(c.name);
    field(s, 2, "b2PassWord")->setText(c.password);
    click(find(pane(s, 2), "btn2YES"));
    ASSERT_TRUE(pumpUntil([&] { return field(s, 2, "mc2TIP")->text() == c.tip; })) << c.name << "/" << c.password;
    EXPECT_EQ(proxy_->seen("Login").size(), 1u) << "one try only";
    EXPECT_EQ(field(s, 2, "b2PassWord")->text(), c.password) << "what was typed stays";
    EXPECT_EQ(hubs, 0);
  }
  const auto historyBefore = AccountHistory::getAccounts().size();
  int globalCloses = 0;
  GlobalData::EventOBJ->addEventListener(UIEvent::MEXIT,
                                         rt::Listener::keyed(this, "close", [&](rt::Event&) { ++globalCloses; }));
  // The name field still holds the other account from the last round.
  field(s, 2, "b2PassWord")->setText("secret1");
  click(find(pane(s, 2), "btn2YES"));
  ASSERT_TRUE(pumpUntil([&] { return hubs == 1; }));
  GlobalData::EventOBJ->removeEventListener(UIEvent::MEXIT, rt::Listener::keyed(this, "close", {}));
  EXPECT_EQ(globalCloses, 1);
  EXPECT_EQ(s->parent(), nullptr);
  EXPECT_EQ(GlobalData::UserAccount, other);
  EXPECT_EQ(GlobalData::UserOpenID, otherUid);
  EXPECT_EQ(Stores::plain("mainStore").get("UserName")->asString(), other);
  EXPECT_EQ(storedPassword(), "secret1");
  EXPECT_EQ(AccountHistory::getAccounts().size(), historyBefore) << "the switch adds nothing to the history";
  EXPECT_NE(before, other);
}

}  // namespace
}  // namespace hubtest
