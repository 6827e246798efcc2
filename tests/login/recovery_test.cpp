// The recovery screen against the embedded service: the mailing request and its one-try login.
#include "com/event/UIEvent.hpp"
#include "com/module/boot/AccountHistory.hpp"
#include "com/module/boot/Recovery.hpp"
#include "login_fixture.hpp"

namespace logintest {
namespace {

using rt::store::Stores;

// Drives the recovery screen the way a user does: a test fills named text fields, clicks named
// buttons and pumps the loop until a message, tip or request appears. Accounts are prepared by
// posts through direct_, while proxy_ tells which requests were seen and can replace or break the
// next reply.
class RecoveryTest : public LoginTest {
 protected:
  // Waits until the art exists and has a parent, because field() and the clicks look everything up
  // in that art. The check is EXPECT since gtest's ASSERT needs a void function, so after a
  // timeout the screen is still returned.
  std::shared_ptr<Recovery> open() {
    auto screen = rt::make<Recovery>();
    screen->Init();
    EXPECT_TRUE(pumpUntil([&] { return screen->art() && screen->art()->parent(); }));
    return screen;
  }
  static std::shared_ptr<rt::TextField> field(const std::shared_ptr<Recovery>& s, const char* name) {
    return s->art()->getChild<rt::TextField>(name);
  }
  // Gives an account the e-mail and telephone that recovery asks for.
  void setSafety(const std::string& name, const std::string& password, const std::string& email, const std::string& tel) {
    // UpdateSafe needs the Uid and Tag that only a login reply carries, hence the login first. The
    // arguments go into the XML unescaped, so they must not contain characters such as < or &.
    auto login = direct_->Post("/main.ashx",
                               "<root name=\"Login\"><PassPort>" + name + "</PassPort><PassWord>" + password +
                                   "</PassWord><ClientType>dovazevorivar</ClientType></root>",
                               "application/x-www-form-urlencoded");
    ASSERT_TRUE(login);
    pugi::xml_document doc;
    doc.load_string(login->body.c_str());
    // pugixml gives empty nodes for missing children, so a refused login yields an empty Uid and
    // Tag here and shows up at the Success check below at the earliest.
    const auto info = doc.child("root").child("UserInfo");
    auto res = direct_->Post("/main.ashx",
                             std::string("<root name=\"UpdateSafe\"><Tel>") + tel + "</Tel><Email>" + email +
                                 "</Email><Uid>" + info.child("Uid").text().get() + "</Uid><Tag>" +
                                 info.child("Tag").text().get() + "</Tag></root>",
                             "application/x-www-form-urlencoded");
    ASSERT_TRUE(res && res->body.find("<Success>1</Success>") != std::string::npos);
  }
};

TEST_F(RecoveryTest, RecoveryRequestShowsTheAccountOrTheServiceMessage) {
  createAccount("mailkid1", "mailpass");
  setSafety("mailkid1", "mailpass", "mum@example.org", "13800000000");
  auto s = open();
  field(s, "txtEmail")->setText("mum@example.org");
  field(s, "txtTel")->setText("13800000000");
  click(find(s->art(), "btnGet"));
  // The message starts out empty, so any text ends this first wait. Later rounds reuse the screen
  // and must tell the new message from the old one.
  ASSERT_TRUE(pumpUntil([&] { return !s->shownMessage().empty(); }));
  EXPECT_EQ(s->shownMessage(), "您的账号:mailkid1\n密码已经发送至您的登记邮箱!");
  const auto sent = proxy_->seen("Recovery");
  // Must stop the test on a wrong count, as the next line indexes the first entry.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, "<root name=\"Recovery\"><email>mum@example.org</email><tel>13800000000</tel></root>");

  // Both fields empty still go out; the service's own message is shown as it comes.
  field(s, "txtEmail")->setText("");
  field(s, "txtTel")->setText("");
  click(find(s->art(), "btnGet"));
  // The previous message stays up until the new answer is handled, so the request count alone
  // could let the old text be read. The wait also needs the success wording to be gone.
  ASSERT_TRUE(pumpUntil([&] { return proxy_->seen("Recovery").size() == 2 && s->shownMessage().find("您的账号") == std::string::npos; }));
  EXPECT_EQ(s->shownMessage(), "找不到与该邮箱和手机号相符的账号");
  EXPECT_NE(s->art()->parent(), nullptr) << "the screen stays open either way";

  // A reply with nothing in it and one that is not XML are told apart.
  for (const auto& [body, message] : {std::pair<std::string, std::string>{"", "通讯数据错误!!"},
                                      std::pair<std::string, std::string>{"<html>", "通讯数据错误!"}}) {
    proxy_->replyNext("Recovery", {body});
    // Requests from earlier rounds are still recorded, so the count is relative: 2 before the
    // first pass, 3 before the second. The two messages differ by a single exclamation mark, which
    // is why the wait compares the whole text.
    const auto before = proxy_->seen("Recovery").size();
    click(find(s->art(), "btnGet"));
    ASSERT_TRUE(pumpUntil([&] { return proxy_->seen("Recovery").size() > before && s->shownMessage() == message; }))
        << "body \"" << body << "\" shows " << s->shownMessage();
  }
}

TEST_F(RecoveryTest, CloseButtonTakesTheScreenOffAndReportsOnItself) {
  auto s = open();
  int closed = 0;
  s->addEventListener(UIEvent::MEXIT, rt::Listener::keyed(this, "closed", [&](rt::Event&) { ++closed; }));
  click(find(s->art(), "btnClose"));
  // Read straight after the click with no pumping, so the exit event and the removal from the
  // stage both have to happen inside the click.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(s->art()->parent(), nullptr);
  click(find(s->art(), "btnGet"));  // a closed screen sends nothing
  // Absence cannot be waited for with a condition, so the loop gets a fixed time in which a stray
  // request could appear.
  pumpFor(100);
  EXPECT_TRUE(proxy_->seen("Recovery").empty());
}

TEST_F(RecoveryTest, ReloginTriesOnceShowsTheTipAndOnSuccessClosesEverythingAndOpensTheHub) {
  const std::string uid = createAccount("backkid1", "backpass");
  auto s = open();
  struct Case {
    std::string name, password, tip;
  };
  // The two tips differ, so the wait in the second pass cannot be satisfied by the tip left from
  // the first.
  for (const Case& c : {Case{"nobody99", "whatever", Recovery::kTipAccount},
                        Case{"backkid1", "wrongpw1", Recovery::kTipPassword}}) {
    // Clears the recorded requests, so that the Login count below covers this case alone.
    proxy_->forget();
    field(s, "b2UserName")->setText(c.name);
    field(s, "b2PassWord")->setText(c.password);
    click(find(s->art(), "btnLogin"));
    ASSERT_TRUE(pumpUntil([&] { return field(s, "mc2TIP")->text() == c.tip; })) << c.name;
    EXPECT_EQ(proxy_->seen("Login").size(), 1u) << "one try only";
  }
  // The fields still hold the wrong password, so a reply that got through would show kTipPassword.
  // One broken request is enough because the screen does not try again.
  proxy_->breakNext("Login", 1);
  click(find(s->art(), "btnLogin"));
  ASSERT_TRUE(pumpUntil([&] { return field(s, "mc2TIP")->text() == Recovery::kTipOther; }));

  int globalCloses = 0;
  // The listener sits on the shared EventOBJ and captures a local by reference, so it has to be
  // removed before the test returns.
  GlobalData::EventOBJ->addEventListener(UIEvent::MEXIT,
                                         rt::Listener::keyed(this, "close", [&](rt::Event&) { ++globalCloses; }));
  field(s, "b2UserName")->setText("backkid1");
  field(s, "b2PassWord")->setText("backpass");
  click(find(s->art(), "btnLogin"));
  ASSERT_TRUE(pumpUntil([&] { return hubsOpened_ == 1; }));
  // Removal goes by owner and key, so an empty callback is enough to name the listener.
  GlobalData::EventOBJ->removeEventListener(UIEvent::MEXIT, rt::Listener::keyed(this, "close", {}));
  EXPECT_EQ(globalCloses, 1);
  EXPECT_EQ(GlobalData::UserOpenID, uid);
  EXPECT_EQ(GlobalData::UID, uid);
  EXPECT_EQ(GlobalData::UserAccount, "backkid1");
  // Name and line type are kept in the plain store, the password in the protected store of the
  // same name.
  EXPECT_EQ(Stores::plain("mainStore").get("UserName")->asString(), "backkid1");
  EXPECT_EQ(Stores::plain("mainStore").get("LineType")->asNumber(), 0);
  EXPECT_EQ(Stores::protectedStore("mainStore").get("PassWord")->asString(), "backpass");
  // A login from this screen leaves the account history empty and sends no GetAd request.
  EXPECT_TRUE(AccountHistory::getAccounts().empty());
  EXPECT_TRUE(proxy_->seen("GetAd").empty());
  EXPECT_EQ(s->art()->parent(), nullptr);
}

}  // namespace
}  // namespace logintest
