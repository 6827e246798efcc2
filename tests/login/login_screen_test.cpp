// The login screen against the embedded learning service: pages, guest account, form login,
// failures and retries, resubmit, automatic login, and what reaches GlobalData and the stores.
#include <cmath>

#include "com/event/UIEvent.hpp"
#include "com/module/boot/AccountFields.hpp"
#include "com/module/boot/AccountHistory.hpp"
#include "com/module/boot/loginUI.hpp"
#include "login_fixture.hpp"

namespace logintest {
namespace {

using rt::store::Stores;

// The tests drive the screen as a user would, by typing and clicking, and read the outcome from
// the hint frame, the hub counter, the requests the proxy recorded and the stores.
class LoginScreenTest : public LoginTest {
 protected:
  void SetUp() override {
    // Has to run first: the base set-up calls `GlobalData::init()` and starts the service, and the
    // old values below are laid over that state.
    LoginTest::SetUp();
    // The previous run's account: every test starts from a signed-in-elsewhere state.
    GlobalData::UserOpenID = "stale-uid";
    GlobalData::UID = "stale-uid";
    GlobalData::UserSession = "stale-tag";
    GlobalData::DynamicKey = "stale-sso";
    // An old advert that a successful login has to replace, not add to.
    GlobalData::ADarr = {AdItem{9, 9, "stale", "stale"}};
  }

  // Returns once the art is loaded and the screen has a parent, so tests can look up pages at
  // once. A non-empty `autoUser` chooses the automatic login.
  std::shared_ptr<loginUI> open(const std::string& autoUser = "", const std::string& autoPass = "") {
    auto screen = rt::make<loginUI>();
    closedEvents_ = 0;
    // Attached before the screen starts, so that a close during opening would be counted too.
    screen->addEventListener(UIEvent::MEXIT, rt::Listener::keyed(this, "closed", [this](rt::Event&) { ++closedEvents_; }));
    if (autoUser.empty())
      screen->Init();
    else
      screen->AppInit(autoUser, autoPass);
    // A non-fatal check, because GoogleTest's fatal assertions cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(pumpUntil([&] { return screen->art() && screen->parent(); })) << "the login art did not show";
    return screen;
  }
  // A page counts as shown when it is a child of the art, since switching pages adds and removes
  // them.
  static bool shows(const std::shared_ptr<loginUI>& s, const char* page) {
    return s->art() && s->art()->getChildByName(page) != nullptr;
  }
  static std::shared_ptr<rt::MovieClip> pageOf(const std::shared_ptr<loginUI>& s, const char* page) {
    return s->art() ? s->art()->getChild<rt::MovieClip>(page) : nullptr;
  }
  static std::shared_ptr<rt::TextField> text(const std::shared_ptr<loginUI>& s, const char* page, const char* name) {
    auto p = pageOf(s, page);
    return p ? p->getChild<rt::TextField>(name) : nullptr;
  }
  // Frame 1 is the blank hint, and 2 to 4 are the frames `AccountFields::hintFrame` chooses. The
  // result is -1 while the form page is not up.
  static int hint(const std::shared_ptr<loginUI>& s) {
    auto p = pageOf(s, "mcTwo");
    auto mc = p ? p->getChild<rt::MovieClip>("mc") : nullptr;
    return mc ? mc->currentFrame() : -1;
  }
  // Goes to the form first if another page is showing, so it works from the new-user page as well
  // as on a form already filled.
  void type(const std::shared_ptr<loginUI>& s, const std::string& name, const std::string& password) {
    if (!shows(s, "mcTwo")) click(find(pageOf(s, "mcOne"), "btnGoTwo"));
    ASSERT_TRUE(shows(s, "mcTwo"));
    text(s, "mcTwo", "txtUserName")->setText(name);
    text(s, "mcTwo", "txtPassWord")->setText(password);
  }
  // Satisfied by any hub opened since the test began, so a test that logs in twice must wait for
  // the exact count the second time.
  bool signedIn() {
    return pumpUntil([&] { return hubsOpened_ > 0; });
  }
  // Waits until the login under way has settled (hint shown or the hub opened).
  bool settled(const std::shared_ptr<loginUI>& s) {
    // On a page without the form `hint` gives -1, which also differs from 1; there the wait ends
    // as soon as no login is pending.
    return pumpUntil([&] { return !s->loginPending() && (hint(s) != 1 || hubsOpened_ > 0); });
  }

  int closedEvents_ = 0;
};

TEST_F(LoginScreenTest, EmptyStoreOpensTheNewUserPageAndAStoredNameTheFilledForm) {
  {
    auto s = open();
    EXPECT_TRUE(shows(s, "mcOne"));
    EXPECT_FALSE(shows(s, "mcTwo"));
    EXPECT_FALSE(shows(s, "MCAP"));
    // Takes the screen down before the next one opens, so the following block starts with its own.
    s->Clear();
  }
  Stores::plain("mainStore").set("UserName", "");
  {
    auto s = open();
    EXPECT_TRUE(shows(s, "mcOne")) << "an empty stored name counts as none";
    s->Clear();
  }
  Stores::plain("mainStore").set("UserName", "kid1234");
  Stores::plain("mainStore").set("LineType", 2);
  // Written directly, with no account recorded beside it, and still offered; the next test covers
  // a password recorded for a different account.
  Stores::protectedStore("mainStore").set("PassWord", "secret-pw");
  auto s = open();
  ASSERT_TRUE(shows(s, "mcTwo"));
  EXPECT_EQ(text(s, "mcTwo", "txtUserName")->text(), "kid1234");
  EXPECT_EQ(text(s, "mcTwo", "txtPassWord")->text(), "secret-pw");
  EXPECT_TRUE(text(s, "mcTwo", "txtPassWord")->displayAsPassword());
  // The field's text holds the real password, so what it displays is checked separately.
  EXPECT_EQ(text(s, "mcTwo", "txtPassWord")->displayText().find("secret"), std::string::npos);
  // Whatever line was stored, option 0 is the one selected when the screen opens.
  EXPECT_EQ(pageOf(s, "mcTwo")->getChild<rt::MovieClip>("mcLine_0_3")->currentFrame(), 1);
  EXPECT_EQ(pageOf(s, "mcTwo")->getChild<rt::MovieClip>("mcLine_2_3")->currentFrame(), 2);
  // The pages switch both ways.
  click(find(pageOf(s, "mcTwo"), "btnGoOne"));
  EXPECT_TRUE(shows(s, "mcOne"));
  EXPECT_FALSE(shows(s, "mcTwo"));
  click(find(pageOf(s, "mcOne"), "btnGoTwo"));
  EXPECT_TRUE(shows(s, "mcTwo"));
}

// A kill during the login's writes leaves the pair half written: the sealed password (with the
// account it belongs to) and the plain name are two files.
TEST_F(LoginScreenTest, APasswordStoredForAnotherAccountIsNeverOffered) {
  // `LoginStore::write` stores a matching pair; changing just the plain name afterwards produces
  // the mismatch.
  LoginStore::write("kid1234", "secret-pw", 0);
  Stores::plain("mainStore").set("UserName", "other99");  // the name of an earlier or later write
  {
    auto s = open();
    ASSERT_TRUE(shows(s, "mcTwo"));
    EXPECT_EQ(text(s, "mcTwo", "txtUserName")->text(), "other99");
    EXPECT_EQ(text(s, "mcTwo", "txtPassWord")->text(), "");
    s->Clear();
  }
  Stores::reset();  // a restart reads the pair the same way
  EXPECT_EQ(LoginStore::passWord(), "");
  // The password was withheld, not erased: with the matching name back in place it is offered
  // again.
  Stores::plain("mainStore").set("UserName", "kid1234");
  EXPECT_EQ(LoginStore::passWord(), "secret-pw");
}

TEST_F(LoginScreenTest, LoginBodyCarriesEscapedNameAndSplitCdataAndTheServiceAcceptsIt) {
  // The name holds characters with a meaning in XML, and the password holds `]]>`, which would end
  // a CDATA section too early.
  const std::string name = "a&b<c kid", password = "p]]>q1";
  createAccount(name, password);
  auto s = open();
  type(s, name, password);
  click(find(pageOf(s, "mcTwo"), "btnSubmit"));
  ASSERT_TRUE(signedIn());
  const auto logins = proxy_->seen("Login");
  // A single request means that the service accepted the body at the first try.
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].path, "/main.ashx");
  // Inside CDATA the `&` and `<` travel unchanged. The password is cut between `]]` and `>`, so
  // that neither section contains the closing mark, and the parser joins the parts to `p]]>q1`
  // again.
  EXPECT_EQ(logins[0].body,
            "<root name=\"Login\"><PassPort><![CDATA[a&b<c kid]]></PassPort>"
            "<PassWord><![CDATA[p]]]]><![CDATA[>q1]]></PassWord><ClientType>dovazevorivar</ClientType></root>");
  EXPECT_EQ(GlobalData::UserAccount, name);
  EXPECT_EQ(Stores::plain("mainStore").get("UserName")->asString(), name);
}

TEST_F(LoginScreenTest, GuestAccountShowsItsPasswordOnceThenLogsInThroughTheForm) {
  auto s = open();
  ASSERT_TRUE(shows(s, "mcOne"));
  click(find(pageOf(s, "mcOne"), "btnNewUser"));
  // The page appears after a real network reply, so the test has to pump the loop until then.
  ASSERT_TRUE(pumpUntil([&] { return shows(s, "MCAP"); }));
  const auto guest = proxy_->seen("regTemp");
  ASSERT_EQ(guest.size(), 1u);
  EXPECT_EQ(guest[0].body, "<root name=\"regTemp\"><ComeFrom>dovazevorivar</ComeFrom></root>");

  const std::string account = text(s, "MCAP", "txtAccount")->text();
  const std::string password = text(s, "MCAP", "txtPass")->text();
  // The form refuses names and passwords under four characters without sending them, so the
  // guest's must be at least that long to log in later.
  EXPECT_GE(account.size(), 4u);
  EXPECT_GE(password.size(), 4u);
  EXPECT_FALSE(text(s, "MCAP", "txtPass")->displayAsPassword()) << "the one password shown in clear";
  // Both are stored as soon as the guest account exists, before any login, with the password in
  // the protected store alone.
  EXPECT_EQ(Stores::plain("mainStore").get("UserName")->asString(), account);
  EXPECT_EQ(Stores::protectedStore("mainStore").get("PassWord")->asString(), password);
  EXPECT_FALSE(Stores::plain("mainStore").has("PassWord"));
  EXPECT_TRUE(AccountHistory::getAccounts().empty()) << "only a form login records the guest";

  // Keeps hold of the page before the click removes it from the art; afterwards it could no longer
  // be looked up to see that its password field was emptied.
  auto handOver = pageOf(s, "MCAP");
  click(find(handOver, "btnGoXT"));
  EXPECT_FALSE(shows(s, "MCAP"));
  ASSERT_TRUE(shows(s, "mcTwo"));
  EXPECT_EQ(handOver->getChild<rt::TextField>("txtPass")->text(), "") << "shown once, then gone";
  EXPECT_EQ(text(s, "mcTwo", "txtUserName")->text(), account);
  EXPECT_EQ(text(s, "mcTwo", "txtPassWord")->text(), password);
  EXPECT_TRUE(text(s, "mcTwo", "txtPassWord")->displayAsPassword());

  // Enter in the password field submits the form just as the button does.
  pressEnter(text(s, "mcTwo", "txtPassWord"));
  ASSERT_TRUE(signedIn());
  const auto history = AccountHistory::getAccounts();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].UAT, account);
  EXPECT_EQ(history[0].UID, GlobalData::UserOpenID);
}

TEST_F(LoginScreenTest, AFailedGuestRequestOffersARetryAndLeavesThePage) {
  // Breaks one reply only, so the retry further down gets a usable one.
  proxy_->breakNext("regTemp", 1);
  auto s = open();
  click(find(pageOf(s, "mcOne"), "btnNewUser"));
  std::shared_ptr<rt::TextField> message;
  // The message is searched for under the root container, because the dialog is not part of the
  // login art.
  ASSERT_TRUE(pumpUntil([&] { return (message = find<rt::TextField>(root_, "txt")) != nullptr; }));
  EXPECT_EQ(message->text(), "请检查您的网络是否正常!\n是否尝试重新联网？");
  EXPECT_TRUE(shows(s, "mcOne"));
  EXPECT_FALSE(shows(s, "MCAP"));
  // A failed request must leave no half-made guest in the store.
  EXPECT_FALSE(Stores::plain("mainStore").has("UserName"));
  click(find(root_, "btnYes"));
  ASSERT_TRUE(pumpUntil([&] { return shows(s, "MCAP"); }));
  // The broken request and the retry: nothing is sent again until the user agrees.
  EXPECT_EQ(proxy_->seen("regTemp").size(), 2u);
}

TEST_F(LoginScreenTest, MissingArtShowsTheExitMessageAndClosesTheScreen) {
  rt::Settings settings = rt::Settings::global();
  const auto empty = dir_ / "empty-package";
  std::filesystem::create_directories(empty / "boot");
  // The dialog's art is the one file copied into the package; without it the message about the
  // missing login art could not be drawn.
  std::filesystem::copy_file(std::string(TEST_BINARY_DIR) + "/package/boot/lib_dialog.art", empty / "boot/lib_dialog.art");
  settings.set(rt::Settings::kPackageDir, empty.string());
  // Takes effect before the screen is made, so its loading looks in the nearly empty package.
  rt::Settings::setGlobal(settings);
  auto screen = rt::make<loginUI>();
  int closed = 0;
  // The listener is attached by hand because `open` expects the art to appear, which cannot happen
  // here.
  screen->addEventListener(UIEvent::MEXIT, rt::Listener::keyed(this, "closed", [&](rt::Event&) { ++closed; }));
  screen->Init();
  std::shared_ptr<rt::TextField> message;
  ASSERT_TRUE(pumpUntil([&] { return (message = find<rt::TextField>(root_, "txt")) != nullptr; }));
  EXPECT_EQ(message->text(),
            "程序文件丢失?你可以尝试:\n1.请完全关闭应用后在打开试试！\n2.删除后，重新下载安装试试");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(screen->parent(), nullptr);
  // The screen gives up before it contacts the service.
  EXPECT_TRUE(proxy_->seen().empty());
  EXPECT_EQ(hubsOpened_, 0);
}

TEST_F(LoginScreenTest, SuccessFillsGlobalDataStoresCredentialsAndOpensTheHub) {
  const std::string uid = createAccount("lily2024", "flower99");
  auto s = open();
  type(s, "lily2024", "flower99");
  // Picks a line other than the default 0, so that the `LineType` of 1 checked below must come
  // from this click.
  click(pageOf(s, "mcTwo")->getChild<rt::MovieClip>("mcLine_1_3"));
  testing::internal::CaptureStderr();
  click(find(pageOf(s, "mcTwo"), "btnSubmit"));
  const bool ok = signedIn();
  // The capture ends before the assertion that can leave the test, so a failed login does not
  // leave stderr redirected.
  const std::string traces = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(ok);
  EXPECT_EQ(hubsOpened_, 1);

  EXPECT_EQ(GlobalData::UserAccount, "lily2024");
  EXPECT_EQ(GlobalData::UserOpenID, uid);
  EXPECT_EQ(GlobalData::UID, uid);
  EXPECT_EQ(GlobalData::UserPass, "flower99");
  EXPECT_FALSE(GlobalData::UserSession.empty());
  EXPECT_NE(GlobalData::UserSession, "stale-tag");
  EXPECT_FALSE(GlobalData::DynamicKey.empty());
  EXPECT_NE(GlobalData::DynamicKey, "stale-sso");
  EXPECT_EQ(GlobalData::userBbName, "宝宝");
  EXPECT_EQ(GlobalData::UserSex, 0);
  EXPECT_EQ(GlobalData::userSex, 0);
  EXPECT_EQ(GlobalData::Url_Face, "");
  EXPECT_EQ(GlobalData::urlFace, "");
  EXPECT_EQ(GlobalData::UserFaceFlag, 0);
  // The whole reply is kept as well, and its id must agree with the fields filled from it.
  ASSERT_TRUE(GlobalData::XmlUserInfo);
  EXPECT_EQ(std::string(GlobalData::XmlUserInfo->child("root").child("UserInfo").child("Uid").text().get()), uid);

  // The ads request went out with the login, so it carries the account fields held before it.
  const auto ads = proxy_->seen("GetAd");
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0].body, "<root name=\"GetAd\"><Uid>stale-uid</Uid><Ad>5</Ad><Tag>stale-tag</Tag></root>");
  // One entry means that the old advert from the set-up was replaced.
  ASSERT_EQ(GlobalData::ADarr.size(), 1u);
  EXPECT_EQ(GlobalData::ADarr[0].SHOW, 2);
  EXPECT_DOUBLE_EQ(GlobalData::ADarr[0].VER, 1.1);
  EXPECT_NE(GlobalData::ADarr[0].FILE.find("/site/"), std::string::npos);

  EXPECT_EQ(Stores::plain("mainStore").get("UserName")->asString(), "lily2024");
  EXPECT_EQ(Stores::plain("mainStore").get("LineType")->asNumber(), 1);
  EXPECT_EQ(Stores::protectedStore("mainStore").get("PassWord")->asString(), "flower99");
  ASSERT_EQ(AccountHistory::getAccounts().size(), 1u);

  // The screen closed itself and told its opener.
  EXPECT_EQ(s->parent(), nullptr);
  EXPECT_EQ(closedEvents_, 1);

  // Secrets reach neither the traces nor any plain file.
  for (const std::string& secret : {std::string("flower99"), GlobalData::UserSession, GlobalData::DynamicKey}) {
    // The password, session and key are each searched for as raw bytes. `plainStoreBytes` passes
    // over paths containing "protected" or "keys", so a hit is a leak into an ordinary file.
    EXPECT_EQ(traces.find(secret), std::string::npos);
    EXPECT_EQ(plainStoreBytes(dir_ / "data").find(secret), std::string::npos);
  }
}

TEST_F(LoginScreenTest, ASecondAccountLeavesNothingOfTheFirst) {
  createAccount("first111", "pass1111");
  const std::string second = createAccount("second22", "pass2222");
  {
    auto s = open();
    type(s, "first111", "pass1111");
    click(find(pageOf(s, "mcTwo"), "btnSubmit"));
    ASSERT_TRUE(signedIn());
  }
  // Copied now, because the second login overwrites these fields.
  const std::string firstUid = GlobalData::UserOpenID, firstTag = GlobalData::UserSession,
                    firstSso = GlobalData::DynamicKey;
  auto s = open();
  // The second screen starts from the first account's stored name, which `type` then replaces.
  EXPECT_EQ(text(s, "mcTwo", "txtUserName")->text(), "first111");
  type(s, "second22", "pass2222");
  click(find(pageOf(s, "mcTwo"), "btnSubmit"));
  // `signedIn` would return at once here, since the first login already opened a hub.
  ASSERT_TRUE(pumpUntil([&] { return hubsOpened_ == 2; }));
  EXPECT_EQ(GlobalData::UserOpenID, second);
  EXPECT_EQ(GlobalData::UID, second);
  EXPECT_NE(GlobalData::UserSession, firstTag);
  EXPECT_NE(GlobalData::DynamicKey, firstSso);
  EXPECT_EQ(GlobalData::UserPass, "pass2222");
  const auto ads = proxy_->seen("GetAd");
  ASSERT_EQ(ads.size(), 2u);
  EXPECT_NE(ads[1].body.find("<Uid>" + firstUid + "</Uid>"), std::string::npos) << "built before the reply";
  EXPECT_NE(ads[1].body.find("<Tag>" + firstTag + "</Tag>"), std::string::npos);
  const auto history = AccountHistory::getAccounts();
  // The history is meant to keep both accounts, with the latest login in front.
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].UAT, "second22");
}

TEST_F(LoginScreenTest, FailedLoginsTryAsStatedAndShowTheHintOfTheCode) {
  createAccount("known123", "right123");
  struct Case {
    const char* what;
    std::string name, password;
    int brokenReplies;      // replies the proxy breaks before the service answers
    std::size_t requests;   // Login requests (and ads requests) sent in all
    int hintFrame;
  };
  // A login gets three tries in all, and broken replies use them up too. Three broken ones leave
  // no code to read and end at frame 4; two broken ones and a refusal also make three requests,
  // but end at the refusal's hint. Input that is too short sends nothing.
  const Case cases[] = {
      {"unknown account: three tries", "nobody12", "whatever", 0, 3, 2},
      {"wrong password: three tries", "known123", "wrong123", 0, 3, 3},
      {"name of 3 characters", "kno", "right123", 0, 0, 2},
      {"password of 3 characters", "known123", "rig", 0, 0, 3},
      {"no usable reply: three tries, then the other hint", "known123", "right123", 3, 3, 4},
      {"two broken replies, then the refusal", "known123", "wrong123", 2, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one proxy, so its record is cleared for `seen` to count this case's requests
    // alone.
    proxy_->forget();
    proxy_->breakNext("Login", c.brokenReplies);
    auto s = open();
    type(s, c.name, c.password);
    click(find(pageOf(s, "mcTwo"), "btnSubmit"));
    ASSERT_TRUE(settled(s));
    EXPECT_EQ(hint(s), c.hintFrame);
    EXPECT_EQ(proxy_->seen("Login").size(), c.requests);
    EXPECT_EQ(proxy_->seen("GetAd").size(), c.requests);
    EXPECT_EQ(hubsOpened_, 0);
    EXPECT_NE(s->parent(), nullptr) << "the form stays for another try";
    EXPECT_FALSE(Stores::plain("mainStore").has("UserName"));
    EXPECT_FALSE(Stores::protectedStore("mainStore").has("PassWord"));
    EXPECT_TRUE(AccountHistory::getAccounts().empty());
    // A refused login leaves the previous account's fields untouched, rather than clearing them
    // before the answer is known.
    EXPECT_EQ(GlobalData::UserOpenID, "stale-uid");
    EXPECT_EQ(GlobalData::UserSession, "stale-tag");
    s->Clear();
  }
  // Exactly four characters are enough to be sent, and a later good submit on the same form works.
  createAccount("abcd", "wxyz");
  proxy_->forget();
  auto s = open();
  type(s, "abcd", "nope");
  click(find(pageOf(s, "mcTwo"), "btnSubmit"));
  ASSERT_TRUE(settled(s));
  EXPECT_EQ(hint(s), 3);
  type(s, "abcd", "wxyz");
  click(find(pageOf(s, "mcTwo"), "btnSubmit"));
  // Read straight after the click, before the loop is pumped, so it is the submit itself and not
  // the reply that clears the hint.
  EXPECT_EQ(hint(s), 1) << "a submit clears the hint";
  ASSERT_TRUE(signedIn());
  // Three refused tries from the first submit plus one accepted request.
  EXPECT_EQ(proxy_->seen("Login").size(), 4u);
}

TEST_F(LoginScreenTest, ResubmitDuringAPendingLoginDropsTheAbandonedReply) {
  createAccount("slow1234", "slowpass");
  createAccount("fast1234", "fastpass");
  // Holds back the first login's reply so that a second submit can overtake it.
  proxy_->delay("Login", {600});
  auto s = open();
  type(s, "slow1234", "wrongpass");
  click(find(pageOf(s, "mcTwo"), "btnSubmit"));
  // Waits until the request has really left; otherwise the second submit might replace a login
  // that was never sent.
  ASSERT_TRUE(pumpUntil([&] { return proxy_->seen("Login").size() == 1; }));
  EXPECT_TRUE(s->loginPending());
  type(s, "fast1234", "fastpass");
  click(find(pageOf(s, "mcTwo"), "btnSubmit"));
  ASSERT_TRUE(signedIn());
  // Longer than the 600 of the delay, so the late reply has time to arrive before the checks.
  pumpFor(900);  // the abandoned refusal arrives meanwhile and must change nothing
  EXPECT_EQ(hubsOpened_, 1);
  EXPECT_EQ(GlobalData::UserAccount, "fast1234");
  EXPECT_EQ(hint(s), 1);
  // The late refusal must not count as a failed try of the newer login.
  EXPECT_EQ(s->failedTries(), 0);
}

TEST_F(LoginScreenTest, AutomaticLoginSignsInAndWritesNothingLocally) {
  const std::string uid = createAccount("autokid1", "autopass");
  auto s = open("autokid1", "autopass");
  EXPECT_TRUE(s->isAutomatic());
  ASSERT_TRUE(signedIn());
  EXPECT_EQ(GlobalData::UserOpenID, uid);
  EXPECT_EQ(GlobalData::UserAccount, "autokid1");
  // Neither name, line, password nor history is written, although the account fields above are
  // filled as after a form login.
  EXPECT_FALSE(Stores::plain("mainStore").has("UserName"));
  EXPECT_FALSE(Stores::plain("mainStore").has("LineType"));
  EXPECT_FALSE(Stores::protectedStore("mainStore").has("PassWord"));
  EXPECT_TRUE(AccountHistory::getAccounts().empty());
}

TEST_F(LoginScreenTest, FailedAutomaticLoginResendsOnEveryPageBuildAndStillStoresNothing) {
  createAccount("autokid2", "autopass");
  auto s = open("autokid2", "badpass1");
  // The store is empty, so the new-user page is showing and `hint` is -1; the wait ends when the
  // third try has failed.
  ASSERT_TRUE(settled(s));
  EXPECT_EQ(proxy_->seen("Login").size(), 3u) << "three tries";
  // The new-user page (empty store) holds no form; going to the form sends the login again, once:
  // a page build does not give the tries back.
  click(find(pageOf(s, "mcOne"), "btnGoTwo"));
  ASSERT_TRUE(pumpUntil([&] { return proxy_->seen("Login").size() == 4 && !s->loginPending(); }));
  // Extra time for a further, unwanted request to show up before the count is checked again.
  pumpFor(200);
  EXPECT_EQ(proxy_->seen("Login").size(), 4u);
  // A typed login on an automatic screen stores nothing either.
  type(s, "autokid2", "autopass");
  click(find(pageOf(s, "mcTwo"), "btnSubmit"));
  ASSERT_TRUE(signedIn());
  // Being automatic belongs to the screen, not to a single login, so a successful typed one leaves
  // the stores untouched too.
  EXPECT_FALSE(Stores::plain("mainStore").has("UserName"));
  EXPECT_TRUE(AccountHistory::getAccounts().empty());
}

}  // namespace
}  // namespace logintest
