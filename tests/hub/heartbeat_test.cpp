// The heartbeat on the virtual clock against the service: failures in a row, the single-login
// code, the message count and the ads refresh of every tenth beat.
#include "hub/hub_fixture.hpp"

namespace hubtest {
namespace {

// Checks what the hub does with heartbeat replies: counting failures, ending the login, showing
// messages and refreshing the ads. Each beat() moves the virtual clock by one period and waits
// until the hub has no pending items, so the expectations after it see a settled state. The proxy
// breaks chosen replies and records requests, while the service is told to kick the user or change
// the message count. Once mHBTip is set the hub sends no further heartbeats, which the tests
// confirm by counting requests.
TEST_F(HubTest, FailuresInARowEndTheLoginOnlyAtTheSixth) {
  login();
  auto hub = openHub();
  // Drops what was recorded while the hub opened, so the totals below cover these beats alone.
  proxy_->forget();
  proxy_->breakNext("HeartBeat", 5);
  for (int k = 0; k < 5; ++k) beat();
  EXPECT_EQ(hub->mHBErrNum, 5);
  beat();  // a success resets the count
  EXPECT_EQ(hub->mHBErrNum, 0);
  proxy_->breakNext("HeartBeat", 5);
  for (int k = 0; k < 5; ++k) beat();
  EXPECT_FALSE(hub->mHBTip);
  EXPECT_EQ(findText(root_, "txt"), "");
  // Five failures, one success and five failures make 11 requests. Ten failures in total have not
  // ended the login, because the success broke the row.
  EXPECT_EQ(proxy_->seen("HeartBeat").size(), 11u);
  EXPECT_EQ(hub->loader().size(), 0u);  // no reply or failure stays queued

  // The failure count already stands at 5, so the next broken reply is the sixth in a row and
  // raises the dialog.
  proxy_->breakNext("HeartBeat", 10);
  beat();
  EXPECT_TRUE(hub->mHBTip);
  EXPECT_EQ(dialogText(), ClassMap::kNetworkLost);
  for (int k = 0; k < 3; ++k) beat();
  EXPECT_EQ(proxy_->seen("HeartBeat").size(), 12u);  // nothing more after the dialog
}

TEST_F(HubTest, LoginElsewhereEndsTheLoginOnASuccessfulReply) {
  const long long uid = login();
  auto hub = openHub();
  beat();
  EXPECT_FALSE(hub->mHBTip);
  EXPECT_EQ(textOf("mcWelcome"), "您好:宝宝");
  EXPECT_FALSE(visibleOf("mcMsg"));
  service_->kick(uid);
  proxy_->forget();
  beat();
  EXPECT_TRUE(hub->mHBTip);
  EXPECT_EQ(dialogText(), ClassMap::kLoggedInElsewhere);
  beat();
  // One request since forget(): the beat that learned of the other login. The later beat sent
  // none.
  EXPECT_EQ(proxy_->seen("HeartBeat").size(), 1u);
}

TEST_F(HubTest, MessageCountReplacesTheWelcomeLineAndStaysThroughALoginElsewhere) {
  const long long uid = login();
  auto hub = openHub();
  // txtMsg sits inside mcMsg, so textOf(), which asks the hub art itself, is not used for it.
  auto text = [&] {
    auto msg = hub->mcMap->getChild<rt::MovieClip>("mcMsg");
    auto t = msg ? msg->getChild<rt::TextField>("txtMsg") : nullptr;
    return t ? t->text() : "<none>";
  };
  service_->setMessageCount(uid, 3);
  beat();
  EXPECT_TRUE(visibleOf("mcMsg"));
  EXPECT_EQ(text(), "您有3条新消息");
  EXPECT_EQ(textOf("mcWelcome"), "");
  EXPECT_EQ(GlobalData::UserMsgCount, 3);

  service_->setMessageCount(uid, 0);
  beat();
  EXPECT_FALSE(visibleOf("mcMsg"));
  EXPECT_EQ(textOf("mcWelcome"), "您好:宝宝");

  service_->setMessageCount(uid, 2);
  // No beat runs between the new count and the kick, so a single reply carries both and the count
  // must still be shown.
  service_->kick(uid);
  beat();
  EXPECT_TRUE(visibleOf("mcMsg"));
  EXPECT_EQ(text(), "您有2条新消息");
  EXPECT_EQ(dialogText(), ClassMap::kLoggedInElsewhere);
}

TEST_F(HubTest, HiddenHubKeepsBeatingAndAFailedReplyIsNotTakenForLoginElsewhere) {
  login();
  auto hub = openHub();
  auto module = rt::make<rt::Sprite>();
  HubHooks::mathsModuleFactory = [&] { return module; };
  click(art("btnmain"));
  ASSERT_FALSE(hub->shown());
  proxy_->forget();
  proxy_->breakNext("HeartBeat", 1);
  beat();  // a failed reply has no HB at all
  EXPECT_FALSE(hub->mHBTip);
  beat();
  // Had the failed reply been read as a login elsewhere, the second beat would have sent nothing
  // and this would be 1.
  EXPECT_EQ(proxy_->seen("HeartBeat").size(), 2u);
  EXPECT_EQ(hub->mHBErrNum, 0);
}

TEST_F(HubTest, TenthBeatRefreshesTheAdsAndTheInfoArtClickUsesTheNewRecord) {
  login();
  const std::string site = GlobalData::WEBHOST;
  // Replaces the list that login() filled, and must come before openHub() so that the hub starts
  // with this record.
  GlobalData::ADarr = {AdItem{1.2, 2, site + "first.html", site + "appmsg/android/info_ad.art"}};
  auto hub = openHub();
  EXPECT_TRUE(visibleOf("btnNewVer"));
  auto art = hub->infoArt();
  ASSERT_TRUE(art);
  click(art);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], site + "first.html");

  proxy_->forget();
  // Nine beats stay one short of the refresh. The tenth sends GetAd, and m_ADNUM is back at 0
  // afterwards.
  for (int k = 0; k < 9; ++k) beat();
  EXPECT_TRUE(proxy_->seen("GetAd").empty());
  beat();
  ASSERT_EQ(proxy_->seen("GetAd").size(), 1u);
  EXPECT_NE(proxy_->seen("GetAd")[0].body.find("<Ad>7</Ad>"), std::string::npos);
  EXPECT_EQ(hub->m_ADNUM, 0);
  ASSERT_EQ(GlobalData::ADarr.size(), 1u);
  EXPECT_EQ(GlobalData::ADarr[0].VER, 0);
  EXPECT_EQ(hub->m_ADobj.URL, site + "aproduct.html");
  EXPECT_EQ(hub->infoArt(), art);  // what is shown stays
  EXPECT_TRUE(visibleOf("btnNewVer"));
  // The art is the same object as before, yet the click opens the new address, so the link is
  // taken from m_ADobj at click time.
  click(art);
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_EQ(opened_[1], site + "aproduct.html");

  // A refreshed record that leads elsewhere opens nothing.
  hub->m_ADobj.URL = "https://elsewhere.example/page.html";
  click(art);
  EXPECT_EQ(opened_.size(), 2u);
}

}  // namespace
}  // namespace hubtest
