/*
 * Derives the service endpoints and asset roots from the host settings, puts the shared state back
 * to its start values, and opens the two local stores. The host settings must be in place before
 * init(), because it copies them into finished address strings that do not follow later changes.
 * reset() restores the default hosts and empties those addresses, so init() has to run again
 * before requests are built.
 */
#include "com/data/GlobalData.hpp"

#include "rt/store/stores.hpp"

namespace {

// "h" becomes "h/" and "h/" stays as it is, so running init() twice gives the same addresses.
std::string withSlash(std::string s) {
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}
}  // namespace

void GlobalData::init() {
  const std::string service = withSlash(serviceHost);
  const std::string avatar = withSlash(avatarHost);
  // Written back in place, unlike the two hosts, because the roots below are appended straight to
  // it.
  siteRoot = withSlash(siteRoot);
  Url_KVRX = service + "main.ashx";
  Mark::POST_URL = service + "durudo.ashx";
  URL_ZV = service + "zuvia.ashx";
  Url_HeadUpload = avatar + "Upfile.ashx";
  WEBHOST = siteRoot;
  Url_lib = siteRoot;
  webModule = siteRoot + "android/sxmodule";
  tempModule = webModule;
  tempLib = siteRoot + "android/sxlib";
}

void GlobalData::reset() {
  UserOpenID.clear();
  UID.clear();
  UserSession.clear();
  DynamicKey.clear();
  UserAccount.clear();
  UserPass.clear();
  XmlUserInfo.reset();
  UserEmail.clear();
  UserFaceFlag = 0;
  UserMsgCount = 0;

  UserSex = 0;
  userSex = 0;
  Url_Face.clear();
  urlFace.clear();
  UserFace.reset();
  userBbName.clear();
  inforObj.reset();

  i = 0;
  j = 0;
  currentCourseIsOver = false;
  isFree = false;
  zi = zj = 0;
  mcFree.reset();
  courseIndex = 1;
  blackboardID = blackboardStyle = 0;

  MainStage.reset();
  DisplayOC.reset();
  mainUI.reset();
  mainStage.reset();
  UI.reset();
  stageWidth = stageHeight = 0;
  backgroundBitmap.reset();

  EventOBJ = std::make_shared<rt::EventDispatcher>();
  BgSound.reset();
  mainSceneBtnSound.reset();

  Client = kClientIdentity;
  ComeFrom = kClientIdentity;
  ScreenMode = false;
  ModuleVersion.reset();

  Messages.clear();
  ADarr = placeholderAds();

  serviceHost = kDefaultServiceHost;
  siteRoot = kDefaultSiteRoot;
  avatarHost = kDefaultServiceHost;
  Url_KVRX.clear();
  URL_ZV.clear();
  Url_HeadUpload.clear();
  WEBHOST.clear();
  Url_lib.clear();
  webModule.clear();
  tempModule.clear();
  tempLib.clear();
  // The local roots are constants that init() does not build, so they are set here rather than
  // cleared.
  tempModule2 = kLocalModuleRoot;
  localModule = kLocalModuleRoot;

  Mark::PNAME_MODULE = kLocalModuleRoot;
  Mark::PNAME_LIB.clear();
  Mark::POST_URL.clear();

  CacheModule::m_ClassMap.reset();
  CacheModule::Dialog_Cache.reset();
  CacheModule::Setting_Cache.reset();
  CacheModule::m_HeadManager.reset();
}

// The plain and the protected store share one name and differ only in how they are opened.
rt::store::Store& GlobalData::getShareObject() { return rt::store::Stores::plain(kMainStore); }

rt::store::Store& GlobalData::getProtectedShareObject() { return rt::store::Stores::protectedStore(kMainStore); }
