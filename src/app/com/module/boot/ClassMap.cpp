/*
 * Queues the hub's art, the info art, the avatar and the notices in Init, then builds the screen
 * in ShowUI once the loader reports back. ShowUI fills the named parts of the art, hands over to
 * InitMap and starts the heartbeat. InitMap and HideMap are a pair that run again around each
 * visit to the maths module, so one-time setup belongs in ShowUI. The avatar depends on shared
 * globals: getHead draws a photo when both the address and the pixels are present, and failed
 * loads empty the address to fall back to a stock face.
 */
#include "com/module/boot/ClassMap.hpp"

#include <cstdio>

#include "com/core/CoreHooks.hpp"
#include "com/core/Dialog.hpp"
#include "com/core/SoundPlayer.hpp"
#include "com/core/util.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/boot/HubHooks.hpp"
#include "com/module/boot/HubLinks.hpp"
#include "rt/art/art_item.hpp"
#include "rt/display/text_field.hpp"
#include "rt/media/image_item.hpp"
#include "rt/net/address.hpp"

namespace {

constexpr const char* kDefaultInfoArt = "appmsg/android/info_durudo.art";
constexpr const char* kArtFailed = "主界面没有加载成功，请检查网络后再试一次";

// Missing nodes are no special case: pugixml passes null nodes down the chain and the text reads
// as empty. Callers therefore see "" both for absent user info and for an absent field.
std::string userInfoText(const char* name) {
  if (!GlobalData::XmlUserInfo) return "";
  return GlobalData::XmlUserInfo->child("root").child("UserInfo").child(name).text().as_string();
}

// Gives null for a null clip, so a caller needs one test for both a missing parent and a missing
// child.
template <class T>
std::shared_ptr<T> child(const std::shared_ptr<rt::MovieClip>& clip, const std::string& name) {
  return clip ? clip->getChild<T>(name) : nullptr;
}

}  // namespace

ClassMap::ClassMap() {
  m_ModuleName = "科目主界面";
  rt::registerImageItem();
}

ClassMap::~ClassMap() = default;

std::string ClassMap::infoArtAddress(const AdItem& ad) {
  return ad.SHOW == 2 ? ad.FILE : GlobalData::WEBHOST + kDefaultInfoArt;
}

// The comparison is strict: with softVer 1.1, a record at 1.1 offers nothing and one at 1.2 does.
// refreshAds sets VER to 0, which never counts as newer than 1.1.
bool ClassMap::offersNewVersion(const AdItem& ad, double softVer) { return ad.VER > softVer; }

// A one-character URL counts as no link, so a placeholder such as "#" opens nothing.
bool ClassMap::adOpens(const AdItem& ad) { return ad.URL.size() > 1 && ad.SHOW != 0; }

bool ClassMap::shown() const { return mcMap && GlobalData::DisplayOC && mcMap->parent() == GlobalData::DisplayOC.get(); }

// ---- loading ---------------------------------------------------------------------------------

void ClassMap::Init() {
  keepOpen();
  asynLoader_ = std::make_unique<AsynLoader>(0xFEBDA3);
  delayTip_ = std::make_unique<ToolDelayTip>();
  // An empty ads list gives a default record, so later code can read m_ADobj without checking the
  // list.
  m_ADobj = GlobalData::ADarr.empty() ? AdItem{} : GlobalData::ADarr.front();

  // Only a run's first hub queues the art. Once the cache is filled, ShowUI takes the clip from
  // there.
  if (!CacheModule::m_ClassMap) LibAdd(util::getModule(module::ClassMap));

  // Addresses from service replies lead only to the configured hosts; the art item verifies the
  // info art's signature, so a forged or altered bundle fails like a missing one.
  infoAddress_ = infoArtAddress(m_ADobj);
  if (rt::net::isTrustedRemote(infoAddress_)) LibAdd(infoAddress_);
  else std::fprintf(stderr, "hub: info art refused: %s\n", infoAddress_.c_str());

  if (!GlobalData::Url_Face.empty()) {
    if (rt::net::isTrustedRemote(GlobalData::Url_Face)) {
      faceAddress_ = util::randomUrl(GlobalData::Url_Face);
      rt::net::ItemOptions face;
      face.id = "UserFace";
      face.type = "image";
      // An empty faceAddress_ tells ShowUI that no avatar was queued, so it doesn't look for
      // "UserFace".
      if (!LibAdd(faceAddress_, face)) faceAddress_.clear();
    } else {
      std::fprintf(stderr, "hub: avatar address refused\n");
      GlobalData::Url_Face.clear();
    }
  }

  rt::net::ItemOptions notices;
  notices.id = noticesId_ = "getGongGao";
  LibAdd(XmlCommand::getCmd("getGongGao", kNoticesParam), notices);
  // Everything above must be queued before this call, as ShowUI reads the results by the ids and
  // addresses stored here.
  LibStart([this] { ShowUI(); });
}

void ClassMap::ShowUI() {
  // Cleared before the reply is checked, so a failed request shows no notices instead of those of
  // an earlier login.
  GlobalData::Messages.clear();
  const DataResult notices = CheckXml(loader().getXml(noticesId_, true));
  if (notices.success && notices.data)
    for (const pugi::xml_node m : notices.data->child("root").children("Message"))
      GlobalData::Messages.emplace_back(m.text().as_string());

  if (!CacheModule::m_ClassMap)
    if (auto art = loader().getContent<rt::art::LoadedArt>(util::getModule(module::ClassMap), true))
      CacheModule::m_ClassMap = art->main;
  mcMap = CacheModule::m_ClassMap;
  if (!mcMap) {
    // Without its art the hub has nothing to show: say so and go back to the login.
    auto keep = self();
    // The callback captures nothing of the hub, because the hub is already closed when the user
    // answers. The keep pointer holds this object through Clear.
    auto dialog = rt::make<Dialog>(Dialog::Callback{}, [] { CoreHooks::call(CoreHooks::openLogin); });
    Clear();
    dialog->Show(GlobalData::DisplayOC, Dialog::DialogType_Exit, kArtFailed, 30);
    return;
  }

  if (auto art = loader().getContent<rt::art::LoadedArt>(infoAddress_, true)) infoArt_ = art->main;
  // Only an ad's own art, SHOW 2, reacts to clicks; the default info art gets no listener.
  if (infoArt_ && m_ADobj.SHOW == 2)
    EventAdd(infoArt_, rt::events::kClick, rt::Listener::of(this, &ClassMap::ADCLICK));
  if (auto b = child<rt::DisplayObject>(mcMap, "btnNewVer")) b->setVisible(offersNewVersion(m_ADobj, m_SoftVer));
  if (infoArt_) mcMap->addChild(infoArt_);
  if (GlobalData::DisplayOC) GlobalData::DisplayOC->addChild(mcMap);

  if (!GlobalData::Url_Face.empty()) {
    auto pixels = faceAddress_.empty() ? nullptr : loader().getContent<rt::PixelBuffer>("UserFace", true);
    // When the load fails the address is emptied below, so getHead ignores any pixels left in
    // UserFace from before.
    if (pixels) GlobalData::UserFace = pixels;
    else GlobalData::Url_Face.clear();
  }

  if (auto msg = child<rt::MovieClip>(mcMap, "mcMsg")) {
    // Hidden until a heartbeat reports a message count above zero, which is 30 minutes after this
    // at the earliest.
    msg->setVisible(false);
    msg->setMouseChildren(false);
  }
  if (auto welcome = child<rt::TextField>(mcMap, "mcWelcome")) welcome->setText(welcomeLine());
  rt::Event none("ReKuang");
  ReKuang(none);
  if (auto head = child<rt::DisplayObjectContainer>(mcMap, "UserHead")) head->setMouseChildren(false);

  if (auto title = child<rt::MovieClip>(mcMap, "mcTitle")) {
    title->setVisible(true);
    title->gotoAndStop(3);
    const std::string school = userInfoText("school_name");
    if (!school.empty()) {
      // The banner takes the place of the title. The clip is shared, so takeOwnArtOff makes the
      // title visible again at closing.
      title->setVisible(false);
      placeBanner(school);
    }
  }

  InitMap();
  BaseInitComplete();
  // Started here and not in InitMap, so it keeps beating while the maths module covers the hub;
  // HideMap stops only the notices timer.
  mHeartBeatTimer = std::make_shared<rt::Timer>(kHeartBeatMs, 0);
  EventAdd(mHeartBeatTimer, rt::events::kTimer, rt::Listener::of(this, &ClassMap::HeartBeat));
  mHeartBeatTimer->start();
}

std::string ClassMap::welcomeLine() const { return "您好:" + userInfoText("BbName"); }

// ---- show and hide -----------------------------------------------------------------------------

void ClassMap::InitMap() {
  if (GlobalData::BgSound) GlobalData::BgSound->PlayOne(0);
  // The flag keeps the click handler from being attached twice; HideMap clears it when it removes
  // the handler.
  if (!listening_) {
    EventAdd(mcMap, rt::events::kClick, rt::Listener::of(this, &ClassMap::btnMapClick));
    listening_ = true;
  }
  // On the first show ShowUI has already added the art. This matters on the way back from the
  // module, after HideMap took it off.
  if (GlobalData::DisplayOC && mcMap->parent() != GlobalData::DisplayOC.get()) GlobalData::DisplayOC->addChild(mcMap);
  if (!msgTimer) {
    msgTimer = std::make_shared<rt::Timer>(kNoticeMs, 0);
    EventAdd(msgTimer, rt::events::kTimer, rt::Listener::of(this, &ClassMap::MessageChange));
  }
  rt::Event now(rt::events::kTimer);
  // Shows a notice at once instead of leaving the field as it was for the first 15 seconds. The
  // timer is restarted afterwards, so this notice gets its full time.
  MessageChange(now);
  msgTimer->reset();
  msgTimer->start();
}

// Used both for a module visit and for closing. The timer object and msgIndex are kept, so the
// notices go on from where they stopped when the hub returns.
void ClassMap::HideMap() {
  if (mcMap) {
    EventRemove(mcMap, rt::events::kClick, rt::Listener::of(this, &ClassMap::btnMapClick));
    if (auto* parent = mcMap->parent(); parent && parent == GlobalData::DisplayOC.get()) parent->removeChild(mcMap.get());
  }
  listening_ = false;
  if (msgTimer) msgTimer->stop();
}

void ClassMap::MessageChange(rt::Event&) {
  auto field = child<rt::TextField>(mcMap, "messages");
  if (!field) return;
  field->setText("");
  const auto& list = GlobalData::Messages;
  if (list.empty()) return;
  // Wraps before reading, not after counting: with three notices the index goes 0, 1, 2, then 3
  // becomes 0 again. This also covers a list that got shorter in the meantime.
  if (msgIndex >= static_cast<int>(list.size()) || msgIndex < 0) msgIndex = 0;
  field->setText(list[static_cast<std::size_t>(msgIndex)]);
  ++msgIndex;
}

// ---- avatar ------------------------------------------------------------------------------------

void ClassMap::ReKuang(rt::Event&) {
  // UserSex 0 selects frame 1 here and the girl's face in getHead, any other value frame 2 and the
  // boy's; the two choices must stay in step.
  if (auto ring = child<rt::MovieClip>(mcMap, "mczs")) ring->gotoAndStop(GlobalData::UserSex == 0 ? 1 : 2);
  getHead();
}

void ClassMap::getHead() {
  auto head = child<rt::MovieClip>(mcMap, "UserHead");
  if (!head) return;
  auto mc = head->getChild<rt::DisplayObjectContainer>("mc");
  if (!mc) return;
  // Address and pixels must both be there. HeadCamera changes UserFace while a save is still under
  // way, so pixels alone don't prove a stored avatar.
  const bool picture = !GlobalData::Url_Face.empty() && GlobalData::UserFace && !GlobalData::UserFace->empty();
  if (auto noPhoto = head->getChildByName("mcNoPhoto")) noPhoto->setVisible(!picture);
  rt::DisplayObjectPtr face;
  if (picture) {
    auto holder = rt::make<rt::Sprite>();
    // The bitmap gets its own copy of the pixels, so the display doesn't share a buffer with the
    // global.
    holder->addChild(rt::make<rt::Bitmap>(std::make_shared<rt::PixelBuffer>(*GlobalData::UserFace)));
    face = holder;
  } else {
    face = getClass(GlobalData::UserSex == 0 ? "Lib_HeadGirl" : "Lib_HeadBoy", mcMap.get());
  }
  while (mc->numChildren() > 1) mc->removeChildAt(1);
  if (!face) return;
  // Measured after the old face is removed and before the new one is added, so only what remains
  // in the holder sets the size. A face 200 wide in a holder of 100 is scaled by 0.5 both ways and
  // keeps its proportions.
  const double target = mc->width();
  if (face->width() > 0) {
    face->setWidth(target);
    face->setScaleY(face->scaleX());
  }
  mc->addChild(face);
}

// Draws a stock face into a holder given by the caller, ignoring any photo. Any text other than
// "女", the empty one included, gives the boy's face. Child 0 of the holder stays and sets the
// width, as in getHead.
void ClassMap::setUserHead(const std::string& sex, const std::shared_ptr<rt::DisplayObjectContainer>& mcUI) {
  if (!mcUI) return;
  auto face = getClass(sex == "女" ? "Lib_HeadGirl" : "Lib_HeadBoy", mcMap.get());
  while (mcUI->numChildren() > 1) mcUI->removeChildAt(1);
  if (!face) return;
  if (face->width() > 0) {
    face->setWidth(mcUI->width());
    face->setScaleY(face->scaleX());
  }
  mcUI->addChild(face);
}

void ClassMap::YESInfo() {
  if (!HubHooks::openProfile) return;
  // The profile may close after the hub has gone (a logout while it is open).
  HubHooks::openProfile(guarded([this] {
    rt::Event e(UIEvent::MEXIT);
    // The whole frame is redrawn, not just the face, so a change of UserSex shows in the ring too.
    ReKuang(e);
  }));
}

void ClassMap::YESPhoto() {
  if (HubHooks::openAvatarHost) HubHooks::openAvatarHost(guarded([this] { getHead(); }));
}
