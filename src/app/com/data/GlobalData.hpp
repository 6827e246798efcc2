#pragma once
// The one process-wide record of shared state: sign-in, profile, learning state, display handles,
// the global event object, the background music, the hub's caches and the service addresses.
// Static members only; never instantiated. reset() gives every field of GlobalData, Mark and
// CacheModule its start value again.
#include <any>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "rt/core/event.hpp"
#include "rt/display/display.hpp"

class SoundPlayer;
class SoundUnit;
namespace rt::store {
class Store;
}

// One record of the ads list.
struct AdItem {
  double VER = 0;
  int SHOW = 0;
  std::string URL;
  std::string FILE;
};

struct GlobalData {
  GlobalData() = delete;

  // Start values that are not empty or zero.
  static constexpr const char* kClientIdentity = "dovazevorivar";
  static constexpr const char* kLocalModuleRoot = "/appapk/sxmodule";
  static constexpr const char* kDefaultServiceHost = "http://127.0.0.1:18080";
  static constexpr const char* kDefaultSiteRoot = "http://127.0.0.1:18080/site/";
  static std::vector<AdItem> placeholderAds() { return {AdItem{1.0, 0, "", ""}, AdItem{1.0, 0, "", ""}}; }

  // Sign-in state.
  inline static std::string UserOpenID;
  inline static std::string UID;
  inline static std::string UserSession;
  inline static std::string DynamicKey;
  inline static std::string UserAccount;
  inline static std::string UserPass;  // memory only
  inline static std::shared_ptr<pugi::xml_document> XmlUserInfo;
  inline static std::string UserEmail;
  inline static int UserFaceFlag = 0;
  inline static int UserMsgCount = 0;

  // Profile.
  inline static int UserSex = 0;  // 0 girl, anything else boy
  inline static int userSex = 0;
  inline static std::string Url_Face;
  inline static std::string urlFace;
  inline static std::shared_ptr<const rt::PixelBuffer> UserFace;
  inline static std::string userBbName;
  // The information record the hub hands the maths module; nothing in the run sets it.
  inline static std::any inforObj;

  // Learning state.
  inline static unsigned i = 0;
  inline static unsigned j = 0;
  inline static bool currentCourseIsOver = false;
  inline static bool isFree = false;
  inline static unsigned zi = 0, zj = 0;
  inline static std::shared_ptr<rt::EventDispatcher> mcFree;
  // Made afresh before each task screen opens; "0x00011" on it refreshes the map's progress.
  inline static std::shared_ptr<rt::EventDispatcher> updateEventSpr;
  inline static unsigned courseIndex = 1;
  inline static unsigned blackboardID = 0, blackboardStyle = 0;

  // Course bands, inclusive.
  static constexpr std::array<unsigned, 2> xiaobanCourseRange{1, 13};
  static constexpr std::array<unsigned, 2> zhongbanCourseRange{14, 28};
  static constexpr std::array<unsigned, 2> dabanCourseRange{29, 45};
  static constexpr std::array<unsigned, 2> MP1CourseRange{46, 59};
  static constexpr std::array<unsigned, 2> MP2CourseRange{60, 73};
  static constexpr std::array<unsigned, 2> MP3CourseRange{74, 87};
  static constexpr std::array<unsigned, 2> MP4CourseRange{88, 101};
  static constexpr unsigned totalCourses = 101;
  static constexpr unsigned oldCourses = 45;
  static constexpr unsigned rightSoundNum = 4;
  static constexpr unsigned wrongSoundNum = 4;

  // Display handles.
  inline static std::shared_ptr<rt::Stage> MainStage;
  inline static std::shared_ptr<rt::DisplayObjectContainer> DisplayOC;
  inline static std::shared_ptr<rt::DisplayObjectContainer> mainUI;
  inline static std::shared_ptr<rt::Stage> mainStage;
  inline static std::shared_ptr<rt::DisplayObjectContainer> UI;
  inline static double stageWidth = 0, stageHeight = 0;
  inline static std::shared_ptr<rt::Bitmap> backgroundBitmap;

  // Event object and sounds. EventOBJ exists from the start; BgSound is made by the root screen.
  inline static std::shared_ptr<rt::EventDispatcher> EventOBJ = std::make_shared<rt::EventDispatcher>();
  inline static std::shared_ptr<SoundPlayer> BgSound;
  inline static std::shared_ptr<SoundUnit> mainSceneBtnSound;

  // Client identity and display mode.
  inline static std::string Client = kClientIdentity;
  inline static std::string ComeFrom = kClientIdentity;
  inline static bool ScreenMode = false;
  // Versions of the start-up modules, by lower-case module name (none until a screen sets it).
  inline static std::shared_ptr<pugi::xml_document> ModuleVersion;

  // Caches of the hub. Until the first login the ads list holds two placeholders no screen uses.
  inline static std::vector<std::string> Messages;
  inline static std::vector<AdItem> ADarr = placeholderAds();

  // Host settings (with scheme, no trailing slash on the hosts; the site root ends in "/").
  // The application fills them from its settings before init().
  inline static std::string serviceHost = kDefaultServiceHost;
  inline static std::string siteRoot = kDefaultSiteRoot;
  inline static std::string avatarHost = kDefaultServiceHost;

  // Service endpoints and asset roots, built by init() from the host settings.
  inline static std::string Url_KVRX;
  inline static std::string URL_ZV;
  inline static std::string Url_HeadUpload;
  inline static std::string WEBHOST;
  inline static std::string Url_lib;
  inline static std::string webModule;
  inline static std::string tempModule;
  inline static std::string tempLib;
  inline static std::string tempModule2 = kLocalModuleRoot;
  inline static std::string localModule = kLocalModuleRoot;

  // Gives the endpoints and remote roots their addresses from the host settings.
  static void init();
  static constexpr const char* kMainStore = "mainStore";
  // The local store "mainStore"; every call gives the same store.
  static rt::store::Store& getShareObject();
  // Its protected part, which keeps PassWord.
  static rt::store::Store& getProtectedShareObject();

  // Every field of GlobalData, Mark and CacheModule back to its start value, with a new EventOBJ
  // (its listeners stay with the old one). Sounds are let go, not stopped: stop them first.
  static void reset();
};

// The maths module's asset roots and constants.
struct Mark {
  Mark() = delete;
  inline static std::string PNAME_MODULE = GlobalData::kLocalModuleRoot;
  inline static std::string PNAME_LIB;
  static constexpr const char* UI_ID = "@swf";
  inline static std::string POST_URL;
};

// The names of the start-up screens' art bundles ("/appapk/boot/" + name).
struct module {
  module() = delete;
  static constexpr const char* Login = "login";
  static constexpr const char* ClassMap = "classmap";
  static constexpr const char* Dialog = "lib_dialog";
  static constexpr const char* Recovery = "recovery";
  static constexpr const char* Setting = "setting";
  static constexpr const char* HeadManager = "headmanager";
  static constexpr const char* UserInfo = "userinfo";
};

// Loaded start-up art kept for the rest of the run.
struct CacheModule {
  CacheModule() = delete;
  inline static std::shared_ptr<rt::MovieClip> m_ClassMap;
  inline static std::shared_ptr<rt::MovieClip> Dialog_Cache;
  inline static std::shared_ptr<rt::MovieClip> Setting_Cache;
  inline static std::shared_ptr<rt::MovieClip> m_HeadManager;
};

struct ClientType {
  ClientType() = delete;
  static constexpr const char* BROWSER = "browser";
  static constexpr const char* CLIENT = "client";
  static constexpr const char* APK = "zuvapk";
  static constexpr const char* UNKNOW = "unknow";
  static constexpr const char* IOS = "dovazevorivar";
};
