// The hub's buttons, the maths module's visit, the banner and closing.
#include <array>
#include <cstdio>

#include "com/core/CoreHooks.hpp"
#include "com/core/SoundPlayer.hpp"
#include "com/core/util.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/boot/ClassMap.hpp"
#include "com/module/boot/HubHooks.hpp"
#include "com/module/boot/HubLinks.hpp"
#include "rt/display/text_field.hpp"
#include "rt/net/address.hpp"
#include "rt/tween/tween.hpp"

namespace {

constexpr std::array<const char*, 10> kHubControls = {"btnmain",   "btnPingLun", "btnmoreapp", "btnChangeInfo",
                                                      "btnSetting", "btnClose",   "btnJieShao", "btnNewVer",
                                                      "UserHead",   "mcMsg"};

// The named control of the hub art under a click: the clicked object or the nearest holder of it.
std::string controlName(rt::Event& event, const rt::DisplayObject* art) {
  for (auto* o = dynamic_cast<rt::DisplayObject*>(event.target()); o && o != art; o = o->parent())
    for (const char* name : kHubControls)
      if (o->name() == name) return name;
  return "";
}

void gated(const std::function<void(HubHooks::Action)>& gate, HubHooks::Action action) {
  if (gate && action) gate(std::move(action));
}

}  // namespace

void ClassMap::btnMapClick(rt::Event& event) {
  const std::string name = controlName(event, mcMap.get());
  if (name == "btnmain") return openModule();
  if (name == "btnPingLun") return gated(HubHooks::divisionGate, [] { util::GoToWebURL(HubLinks::reviewPage()); });
  if (name == "btnmoreapp") return gated(HubHooks::divisionGate, [] { util::GoToWebURL(HubLinks::moreAppsPage()); });
  if (name == "btnSetting") return gated(HubHooks::divisionGate, HubHooks::openSettings);
  if (name == "btnChangeInfo") {
    return gated(HubHooks::swipeGate, guarded([this] { YESInfo(); }));
  }
  // The avatar sends a picture of the child away: a grown-up opens its editor.
  if (name == "UserHead") return gated(HubHooks::swipeGate, guarded([this] { YESPhoto(); }));
  if (name == "btnNewVer") return util::GoToWebURL(HubLinks::productPage());
  if (name == "btnClose") {
    auto keep = self();
    Clear();
    CoreHooks::call(CoreHooks::openLogin);
  }
  // "btnJieShao" and "mcMsg" have no action.
}

void ClassMap::ADCLICK(rt::Event&) {
  if (!adOpens(m_ADobj)) return;
  // The address comes from the ads reply: only pages under the configured hosts are opened.
  if (!rt::net::isTrustedRemote(m_ADobj.URL)) {
    std::fprintf(stderr, "hub: ad page refused\n");
    return;
  }
  util::GoToWebURL(m_ADobj.URL);
}

// ---- the maths module --------------------------------------------------------------------------

void ClassMap::openModule() {
  if (GlobalData::BgSound) GlobalData::BgSound->Stop();
  auto root = openMathsModule();
  if (!root) return;
  HideMap();
  mcMod = root;
  EventAdd(mcMod, UIEvent::GEXIT, rt::Listener::of(this, &ClassMap::onModuleExit));
  if (GlobalData::DisplayOC) GlobalData::DisplayOC->addChild(mcMod);
}

void ClassMap::onModuleExit(rt::Event&) {
  if (mcMod) {
    EventRemove(mcMod, UIEvent::GEXIT, rt::Listener::of(this, &ClassMap::onModuleExit));
    if (auto* parent = mcMod->parent()) parent->removeChild(mcMod.get());
    mcMod.reset();
  }
  if (!closed_) InitMap();
}

// ---- the kindergarten banner -------------------------------------------------------------------

void ClassMap::placeBanner(const std::string& schoolName) {
  banner_ = getClass("LIB_BOOT_YEYBT", mcMap.get());
  auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(banner_);
  if (!holder) return;
  if (auto text = holder->getChild<rt::TextField>("txtYEY")) text->setText(schoolName);
  holder->setX(366);
  holder->setY(351);
  mcMap->addChild(holder);
  const double w = holder->width(), h = holder->height();
  using rt::tween::Prop;
  // Grows about its own centre with a slight overshoot, rests, then settles in the title's place.
  rt::tween::Options grow;
  grow.ease = rt::tween::ease::backOut;
  std::weak_ptr<rt::DisplayObject> weak = holder;
  grow.onComplete = [weak] {
    rt::tween::Options settle;
    settle.delayMs = 1500;
    if (auto b = weak.lock())
      rt::tween::Tween::to(b, 2000, {{Prop::X, 888}, {Prop::Y, 82}, {Prop::ScaleX, 1}, {Prop::ScaleY, 1}}, settle);
  };
  rt::tween::Tween::to(holder, 2000,
                       {{Prop::ScaleX, 2.5},
                        {Prop::ScaleY, 3},
                        {Prop::X, 366 - (2.5 * w - w) / 2},
                        {Prop::Y, 351 - (3 * h - h) / 2},
                        {Prop::Alpha, 1}},
                       grow);
}

// ---- closing -----------------------------------------------------------------------------------

void ClassMap::takeOwnArtOff() {
  // The hub art is shared by every later hub: what this one added must not stay behind for the
  // next login (another school's banner, an older info art).
  for (auto* art : {&infoArt_, &banner_}) {
    if (!*art) continue;
    rt::tween::Tween::killTweensOf(art->get());
    if (auto* parent = (*art)->parent()) parent->removeChild(art->get());
    art->reset();
  }
  if (!mcMap) return;
  if (auto title = mcMap->getChild<rt::MovieClip>("mcTitle")) title->setVisible(true);
}

void ClassMap::Clear() {
  if (closed_) return;
  closed_ = true;
  auto keep = self();
  if (mHeartBeatTimer) {
    mHeartBeatTimer->stop();
    mHeartBeatTimer.reset();
  }
  HideMap();
  takeOwnArtOff();
  if (msgTimer) msgTimer->stop();
  LibRemoveAll();
  if (asynLoader_) asynLoader_->Clear();
  if (delayTip_) delayTip_->Clear();
  dispatchEvent(UIEvent(UIEvent::MEXIT));
  GUI::Clear();
}
