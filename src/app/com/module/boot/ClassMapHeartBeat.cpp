// The hub's heartbeat: every 30 minutes from the first show until the hub closes, hidden or not.
#include "com/core/Dialog.hpp"
#include "com/core/util.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/boot/AccountFields.hpp"
#include "com/module/boot/ClassMap.hpp"
#include "com/module/boot/HeartBeatReply.hpp"
#include "rt/display/text_field.hpp"

void ClassMap::HeartBeat(rt::Event&) {
  if (mHBTip || closed_) return;
  ++m_ADNUM;
  if (m_ADNUM >= kBeatsPerAdsRefresh) {
    rt::net::ItemOptions ads;
    ads.id = adsId_ = "HeartBeatAds";
    LibAdd(XmlCommand::GetAd(kAdsRefreshType), ads);
  }
  rt::net::ItemOptions beat;
  beat.id = beatId_ = "HeartBeat";
  LibAdd(XmlCommand::getCmd("HeartBeat", ""), beat);
  LibStart([this] { CheckHeartBeat(); }, false);
}

void ClassMap::refreshAds() {
  m_ADNUM = 0;
  // Taken out of the queue like the heartbeat's reply, so that a day of beats leaves nothing behind.
  const auto reply = loader().getXml(adsId_, true);
  GlobalData::ADarr = AccountFields::readAds(reply.get());
  for (AdItem& ad : GlobalData::ADarr) ad.VER = 0;
  m_ADobj = GlobalData::ADarr.empty() ? AdItem{} : GlobalData::ADarr.front();
}

void ClassMap::CheckHeartBeat() {
  if (closed_) return;
  if (m_ADNUM >= kBeatsPerAdsRefresh) refreshAds();
  const auto reply = HeartBeatReply::read(CheckXml(loader().getXml(beatId_, true)));
  if (!reply) {
    // A failed reply carries no single-login code: only failures in a row can end the login here.
    if (++mHBErrNum > kHeartBeatFailuresTolerated) showLoginEndDialog(kNetworkLost);
    return;
  }
  mHBErrNum = 0;
  GlobalData::UserMsgCount = reply->msgCount;
  showMessageCount();
  if (reply->loginCode != GlobalData::DynamicKey) showLoginEndDialog(kLoggedInElsewhere);
}

void ClassMap::showMessageCount() {
  auto msg = mcMap ? mcMap->getChild<rt::MovieClip>("mcMsg") : nullptr;
  auto welcome = mcMap ? mcMap->getChild<rt::TextField>("mcWelcome") : nullptr;
  const bool any = GlobalData::UserMsgCount > 0;
  if (msg) {
    msg->setVisible(any);
    msg->setButtonMode(any);
    if (auto text = msg->getChild<rt::TextField>("txtMsg"))
      text->setText(any ? "您有" + std::to_string(GlobalData::UserMsgCount) + "条新消息" : "");
  }
  if (welcome) welcome->setText(any ? "" : welcomeLine());
}

void ClassMap::showLoginEndDialog(const std::string& text) {
  mHBTip = true;
  auto dialog = rt::make<Dialog>(Dialog::Callback{}, [] { util::sysExit(); });
  // On top of the root container: over the maths module too when it is shown.
  dialog->Show(GlobalData::DisplayOC, Dialog::DialogType_Exit, text, 30);
}
