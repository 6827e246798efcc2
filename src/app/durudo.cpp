/*
 * Drives the application from start-up to each return from the background. Reaching the stage sets
 * up the shared state and queues the music, and the end of that load opens the login screen.
 * onInvoke fills appU and appP, which onMusicLoaded and onActivate read to choose between an
 * automatic and a manual login. onDeactivate stores the time that onActivate later compares with
 * the clock. appIni records that a login screen has been opened, so the music load and a return do
 * not both open one.
 */
#include "durudo.hpp"

#include <cmath>
#include <cstdio>

#include "com/core/SoundPlayer.hpp"
#include "com/core/WindowsManager.hpp"
#include "com/core/util.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/boot/loginUI.hpp"
#include "com/module/durudo/ExitUI.hpp"
#include "rt/audio/sound.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"
#include "rt/host/invocation.hpp"
#include "rt/store/stores.hpp"
#include "screen_wiring.hpp"

namespace {

constexpr const char* kDeTime = "DeTime";

int64_t nowMs() { return rt::Loop::current().wallMs(); }

}  // namespace

durudo::durudo(rt::EventDispatcher& application) : app_(application) {
  wireScreens();
  // A player that already exists is kept.
  if (!GlobalData::BgSound) GlobalData::BgSound = std::make_shared<SoundPlayer>();
}

// app_ outlives this object, so the listeners that postConstruct booked on it are taken off here.
durudo::~durudo() {
  app_.removeEventListener(rt::events::kInvoke, rt::Listener::of(this, &durudo::onInvoke));
  app_.removeEventListener(rt::events::kActivate, rt::Listener::of(this, &durudo::onActivate));
  app_.removeEventListener(rt::events::kDeactivate, rt::Listener::of(this, &durudo::onDeactivate));
}

void durudo::postConstruct() {
  addEventListener(rt::events::kAddedToStage, rt::Listener::of(this, &durudo::onAddedToStage));
  app_.addEventListener(rt::events::kActivate, rt::Listener::of(this, &durudo::onActivate));
  app_.addEventListener(rt::events::kDeactivate, rt::Listener::of(this, &durudo::onDeactivate));
  app_.addEventListener(rt::events::kInvoke, rt::Listener::of(this, &durudo::onInvoke));
}

void durudo::onAddedToStage(rt::Event&) {
  auto stageHandle = std::static_pointer_cast<rt::Stage>(stage()->self());
  // Nothing of the root shows outside the stage.
  addMask(stageHandle->stageWidth(), stageHandle->stageHeight());
  // Set-up must run once, even if the root is added to a stage again.
  removeEventListener(rt::events::kAddedToStage, rt::Listener::of(this, &durudo::onAddedToStage));
  WindowsManager::Start(stageHandle);
  // The host shows the whole stage, aspect kept, aligned to the top, without a context menu.
  GlobalData::MainStage = stageHandle;
  GlobalData::DisplayOC = std::static_pointer_cast<rt::DisplayObjectContainer>(self());
  GlobalData::init();
  rt::net::ItemOptions options;
  options.id = kMusicId;
  options.type = "sound";
  LibAdd(kMusic, options);
  // The login screen waits for this callback, because onMusicLoaded is what opens it at start-up.
  LibStart([this] { onMusicLoaded(); });
  GlobalData::mainUI = GlobalData::DisplayOC;
  EventAdd(stageHandle, rt::events::kKeyDown, rt::Listener::of(this, &durudo::onKeyDown));
}

void durudo::onMusicLoaded() {
  auto& music = *GlobalData::BgSound;
  // Emptied first, so that the sound added next is the one PlayOne(0) starts, here and at each
  // repeat in onMusicComplete.
  music.Clear();
  music.AddSound(loader().getContent<rt::Sound>(kMusicId), 0, 0, "bgsound");
  EventAdd(GlobalData::BgSound, UIEvent::SOUND_COMPLETE_One, rt::Listener::of(this, &durudo::onMusicComplete));
  music.PlayOne(0);
  // Already true when a return with credentials opened the login before the music had loaded; a
  // second login screen must not follow.
  if (!appIni) {
    appIni = true;
    openLogin(!appU.empty() && !appP.empty());
  }
}

void durudo::onMusicComplete(rt::Event&) { GlobalData::BgSound->PlayOne(0); }

void durudo::openLogin(bool automatic) {
  // The local pointer keeps the screen alive while it starts, since login_ is only a weak
  // reference.
  auto login = rt::make<loginUI>();
  login_ = login;
  if (automatic) login->AppInit(appU, appP);
  else login->Init();
}

// Splits at "&" and then at the first "=", so "?u=12&p=a=b" gives u "12" and p "a=b". An address
// without "?" is read as a query from its start, and a repeated field keeps its last value.
void durudo::readCredentials(const std::string& address, std::string& u, std::string& p) {
  const auto mark = address.find('?');
  const std::string query = mark == std::string::npos ? address : address.substr(mark + 1);
  size_t start = 0;
  // At the last field end equals the size, so start moves one past it and the loop ends. An empty
  // query passes once with an empty name that matches nothing.
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string field = query.substr(start, end - start);
    const auto eq = field.find('=');
    const std::string name = field.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : field.substr(eq + 1);
    // Taken as they stand: the peer that hands over the address writes the values unencoded.
    if (name == "u") u = value;
    else if (name == "p") p = value;
    start = end + 1;
  }
}

void durudo::onInvoke(rt::Event& e) {
  auto* invoke = dynamic_cast<rt::InvokeEvent*>(&e);
  if (!invoke) return;
  if (invoke->reason() == rt::Invocation::kOpenUrl) {
    if (!invoke->arguments().empty()) readCredentials(invoke->arguments().front(), appU, appP);
  } else {
    // A start for any other reason drops the credentials, so later returns no longer log in by
    // themselves.
    appU.clear();
    appP.clear();
  }
}

void durudo::onDeactivate(rt::Event&) {
  deactivatedThisRun_ = true;
  if (!GlobalData::getShareObject().set(kDeTime, static_cast<double>(nowMs())))
    std::fprintf(stderr, "Cookie Flush 失败!\n");
  GlobalData::BgSound->Stop();
}

void durudo::onActivate(rt::Event&) {
  if (!deactivatedThisRun_) return;
  const auto stored = GlobalData::getShareObject().get(kDeTime);
  if (!stored || !stored->isNumber()) return;
  // Whole minutes count: 60 min 59 s gives 60 and keeps the session, 61 min logs out. A clock set
  // back gives a negative value, which also keeps it.
  const auto minutesAway = static_cast<int64_t>(std::floor((static_cast<double>(nowMs()) - stored->asNumber()) / 60000.0));
  const bool loggedOut = minutesAway > kMaxMinutesAway;
  const bool relogin = !appU.empty() && !appP.empty();
  if (loggedOut && !relogin) {
    util::sysExit();
    return;
  }
  if (!relogin) return;
  // Keeps a music load that finishes later from opening another login screen.
  appIni = true;
  // The close takes down the hub and every maths screen, so the new login leaves exactly one hub
  // and nothing of the old session beneath it.
  GlobalData::EventOBJ->dispatchEvent(UIEvent(UIEvent::MEXIT));
  WindowsManager::getall();
  if (auto old = login_.lock()) old->Clear();
  // Comes after the sweep, which would otherwise take the new screen along with the old ones.
  openLogin(true);
}

void durudo::onKeyDown(rt::Event& e) {
  auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
  if (!key || key->keyCode != rt::keys::kBack) return;
  // A dialog whose art failed can never show; it must not keep the back key from working.
  auto open = exitDialog();
  if (open && open->loadFailed()) {
    open->exit();
    // Forgetting the failed dialog lets the next line open a fresh one on the same key press.
    open.reset();
  }
  if (!open) exitUI_ = rt::make<ExitUI>();
  e.preventDefault();
}

// A dialog that has closed but is still referenced somewhere counts as none.
std::shared_ptr<ExitUI> durudo::exitDialog() const {
  auto open = exitUI_.lock();
  return open && !open->isClosed() ? open : nullptr;
}
