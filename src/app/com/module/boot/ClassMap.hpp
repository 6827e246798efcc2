#pragma once
// The hub after every login: avatar and welcome line, rotating notices, the info art chosen from
// the ads list, the kindergarten banner, buttons to the maths module, profile, settings, links
// and back to the login; and the 30-minute heartbeat that watches the session while the hub lives.
//
// The hub art is loaded once per run (CacheModule.m_ClassMap) and shared by every later hub; what
// a hub adds to it (info art, banner) it takes off again when it closes.
#include <memory>
#include <string>

#include "com/component/ToolDelayTip.hpp"
#include "com/core/GUI.hpp"
#include "com/data/GlobalData.hpp"
#include "loading/AsynLoader.hpp"
#include "rt/core/timer.hpp"

class ClassMap : public GUI {
 public:
  static constexpr double kNoticeMs = 15000;
  static constexpr double kHeartBeatMs = 1800000;
  static constexpr int kHeartBeatFailuresTolerated = 5;
  static constexpr int kBeatsPerAdsRefresh = 10;
  static constexpr const char* kNoticesParam = "140";
  static constexpr unsigned kAdsRefreshType = 7;
  static constexpr const char* kNetworkLost = "联网失败！请检查您的网络是否正常！";
  static constexpr const char* kLoggedInElsewhere = "您的账号已经在别处登入！请检查账号是否重复登入或被盗用！";

  ClassMap();
  ~ClassMap() override;

  void Init();
  void ReKuang(rt::Event&);
  void getHead();
  void ReLoad(rt::Event&) { getHead(); }
  void YESInfo();
  void YESPhoto();
  void setUserHead(const std::string& sex, const std::shared_ptr<rt::DisplayObjectContainer>& mcUI);
  void UIRestore(rt::Event&) { UIPlay(mcMap); }
  void Clear() override;

  // The info art's address for an ads record: its FILE when SHOW is 2, else the default one.
  static std::string infoArtAddress(const AdItem& ad);
  // Whether a record's version is newer than this application's.
  static bool offersNewVersion(const AdItem& ad, double softVer = 1.1);
  // Whether a click on the info art opens the record's URL.
  static bool adOpens(const AdItem& ad);

  // State, readable by tests.
  std::shared_ptr<rt::MovieClip> mcMap;
  AdItem m_ADobj;
  int msgIndex = 0;
  int mHBErrNum = 0;
  int m_ADNUM = 0;
  bool mHBTip = false;
  double m_SoftVer = 1.1;
  std::shared_ptr<rt::DisplayObjectContainer> mcMod;
  std::shared_ptr<rt::Timer> msgTimer;
  std::shared_ptr<rt::Timer> mHeartBeatTimer;
  rt::DisplayObjectPtr infoArt() const { return infoArt_; }
  rt::DisplayObjectPtr banner() const { return banner_; }
  bool shown() const;

 private:
  void ShowUI();
  void InitMap();
  void HideMap();
  void MessageChange(rt::Event&);
  void HeartBeat(rt::Event&);
  void CheckHeartBeat();
  void showLoginEndDialog(const std::string& text);
  void refreshAds();
  void showMessageCount();
  void placeBanner(const std::string& schoolName);
  void btnMapClick(rt::Event& event);
  void ADCLICK(rt::Event&);
  void openModule();
  void onModuleExit(rt::Event&);
  void takeOwnArtOff();
  std::string welcomeLine() const;

  std::string infoAddress_, faceAddress_, noticesId_, beatId_, adsId_;
  rt::DisplayObjectPtr infoArt_;
  rt::DisplayObjectPtr banner_;
  std::unique_ptr<AsynLoader> asynLoader_;
  std::unique_ptr<ToolDelayTip> delayTip_;
  bool listening_ = false;
  bool closed_ = false;
};
