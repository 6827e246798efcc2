/*
 * Runs the shared machinery of a screen: a counted load queue, books of listeners and frame
 * scripts, class lookup, freezing and covers. LibAdd raises libCount for an accepted item,
 * LibStart stores the callback and starts the queue, and onItemEnded lowers the count until zero
 * runs the callback. loadData uses the same queue under a fixed id but outside the count. EventAdd
 * and addScript record what they hang, and Clear walks those records, so a listener added directly
 * to its target is not covered by it.
 */
#include "com/core/GUI.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "com/core/GlobalProgress.hpp"
#include "com/core/OpenScreens.hpp"
#include "com/data/CheckXml.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "rt/art/art_item.hpp"
#include "rt/art/class_space.hpp"
#include "rt/audio/sound_item.hpp"
#include "rt/display/stage.hpp"
#include "rt/render/offscreen.hpp"

namespace {

constexpr const char* kLoadDataId = "xmldata";

// Compares from the last character backwards without regard to case, so "ui.ART" matches while
// "ui.art?v=1" does not. The cast to unsigned char is needed because tolower is undefined for
// negative char values.
bool endsWithArtExtension(const std::string& address) {
  const std::string ext = std::string(".") + rt::art::kBundleExtension;
  if (address.size() < ext.size()) return false;
  return std::equal(ext.rbegin(), ext.rend(), address.rbegin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

void installItemTypes() {
  static const bool installed = [] {
    rt::art::registerArtItem();
    rt::registerSoundItem();
    return true;
  }();
  (void)installed;
}

std::pair<double, double> stageSize() {
  if (GlobalData::MainStage) return {GlobalData::MainStage->stageWidth(), GlobalData::MainStage->stageHeight()};
  return {1280, 800};
}

std::shared_ptr<rt::Sprite> filledRect(const std::string& name, uint32_t colour, double opacity, double w, double h) {
  auto s = std::make_shared<rt::Sprite>();
  s->setName(name);
  s->graphics().beginFill(colour, opacity);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  return s;
}

}  // namespace

GUI::GUI() : loaderLib(std::make_shared<rt::net::QueueLoader>("GUI")), GPLib(std::make_shared<GlobalProgress>()) {
  installItemTypes();
  loaderLib->addEventListener(rt::net::QueueLoader::kItemComplete, rt::Listener::of(this, &GUI::onItemEnded));
  loaderLib->addEventListener(rt::net::QueueLoader::kItemError, rt::Listener::of(this, &GUI::onItemEnded));
  loaderLib->addEventListener(rt::net::QueueLoader::kProgress, rt::Listener::of(this, &GUI::onQueueProgress));
}

GUI::~GUI() {
  // The queue may outlive this screen inside a dispatch; it must not call back into it.
  loaderLib->removeAllEventListeners();
  loaderLib->removeAll();
}

std::shared_ptr<rt::DisplayObjectContainer> GUI::parentContainer() const {
  return m_ParentUI ? m_ParentUI : GlobalData::DisplayOC;
}

// ---- load queue ------------------------------------------------------------------------------

bool GUI::LibAdd(const std::string& address, rt::net::ItemOptions options) {
  if (address.empty() || loaderLib->isQueued(address)) return false;
  if (endsWithArtExtension(address)) {
    options.type = "art";
    if (!options.context.has_value()) options.context = rt::art::ArtItemContext{true};
  }
  // Only an accepted item is counted. Counting a refused one would leave libCount too high, since
  // no event would bring it down, and the batch's callback would not run.
  if (!loaderLib->add(address, std::move(options))) return false;
  ++libCount;
  return true;
}

bool GUI::LibAdd(const UrlRequest& request, rt::net::ItemOptions options) {
  rt::net::LoadRequest r;
  r.url = request.url;
  r.method = request.method;
  r.body = request.body.value_or("");
  return LibAdd(std::move(r), std::move(options));
}

bool GUI::LibAdd(rt::net::LoadRequest request, rt::net::ItemOptions options) {
  // Requests are never merged; an id of their own keeps two to one endpoint apart.
  static uint64_t serial = 0;
  if (options.id.empty()) options.id = "#request" + std::to_string(++serial);
  if (options.type.empty()) options.type = "xml";
  if (!loaderLib->add(std::move(request), std::move(options))) return false;
  ++libCount;
  return true;
}

void GUI::LibStart(std::function<void()> callback, bool showBar, std::string batchText) {
  m_libSuccessFun = std::move(callback);
  // With nothing counted the callback runs inside this call, so a caller must have its state ready
  // before LibStart. The local copy keeps the running function alive if it calls LibStart itself
  // and so replaces m_libSuccessFun.
  if (libCount <= 0) {
    libCount = 0;
    if (auto fn = m_libSuccessFun) fn();
    return;
  }
  m_LoadingMsg = std::move(batchText);
  showTitle();
  if (showBar) {
    auto host = m_GP && m_swf ? std::static_pointer_cast<rt::DisplayObjectContainer>(m_swf) : GlobalData::DisplayOC;
    if (host && GPLib->parent() != host.get()) host->addChild(GPLib);
  }
  loaderLib->start();
}

void GUI::LibRemoveAll() {
  loaderLib->removeAll();
  libCount = 0;
}

void GUI::onItemEnded(rt::Event& event) {
  auto* item = event.dataAs<rt::net::ItemEvent>();
  // loadData's item was never counted and has listeners of its own; counting it here would end a
  // batch too early.
  if (!item || item->id == kLoadDataId) return;
  if (event.type() == rt::net::QueueLoader::kItemError) {
    std::fprintf(stderr, "%s: load failed: %s (%s)\n", m_ModuleName.c_str(), item->address.c_str(), item->message.c_str());
    // A failed item leaves the queue, because LibAdd refuses an address that is still queued and a
    // later attempt would otherwise be turned away.
    loaderLib->remove(item->id.empty() ? item->address : item->id);
  }
  if (libCount <= 0) return;
  // A failure counts like a completion: with three items of which one fails, the count still goes
  // 3, 2, 1, 0. The callback must therefore check that its content is really there.
  if (--libCount > 0) return;
  // Keep the screen alive through the callback: it may close the screen and drop its last owner.
  auto keep = self();
  // The bar comes down before the callback, so a callback that starts the next batch can put it up
  // again without this line removing it.
  if (auto p = GPLib->parent()) p->removeChild(GPLib.get());
  if (auto fn = m_libSuccessFun) fn();
  m_LoadingMsg.clear();
}

void GUI::onQueueProgress(rt::Event& event) {
  if (auto* p = event.dataAs<rt::net::LoaderProgress>()) {
    if (p->bytesLoaded < p->bytesTotal) GPLib->SetProgress(p->ratio());
  }
  showTitle();
}

void GUI::showTitle() {
  GPLib->SetTitleTip(m_LoadingMsg.empty() ? "正在载入" + m_ModuleName + "的MP3等资源..." : m_LoadingMsg);
}

DataResult GUI::CheckXml(const std::optional<std::string>& reply) const {
  return reply ? ::CheckXml(std::string_view(*reply)) : ::CheckXml(std::nullopt);
}

DataResult GUI::CheckXml(const std::shared_ptr<pugi::xml_document>& reply) const {
  if (!reply) return ::CheckXml(std::nullopt);
  struct Writer : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  } w;
  reply->save(w, "", pugi::format_raw);
  return ::CheckXml(std::string_view(w.text));
}

// ---- listener book ---------------------------------------------------------------------------

void GUI::EventAdd(const std::shared_ptr<rt::EventDispatcher>& target, const std::string& type, rt::Listener listener) {
  if (!target || !listener) return;
  for (auto& b : m_EventArray)
    if (b.eventObject.lock() == target && b.eventType == type && b.eventCall == listener) return;
  target->addEventListener(type, listener);
  m_EventArray.push_back({target, type, std::move(listener)});
}

void GUI::EventRemove(const std::shared_ptr<rt::EventDispatcher>& target, const std::string& type,
                      const rt::Listener& listener) {
  for (auto it = m_EventArray.begin(); it != m_EventArray.end(); ++it) {
    // A null target equals the expired pointer of a dead target, so such an entry can still be
    // struck out, without a removal call. Returning at once matters because erase invalidates the
    // iterator.
    if (it->eventObject.lock() == target && it->eventType == type && it->eventCall == listener) {
      if (target) target->removeEventListener(type, listener);
      m_EventArray.erase(it);
      return;
    }
  }
}

void GUI::EventAllRemove() {
  auto booked = std::move(m_EventArray);
  m_EventArray.clear();
  for (auto& b : booked)
    if (auto t = b.eventObject.lock()) t->removeEventListener(b.eventType, b.eventCall);
}

// ---- frame-script book -----------------------------------------------------------------------

void GUI::addScript(const std::shared_ptr<rt::MovieClip>& clip, int index, rt::MovieClip::FrameScript script) {
  if (!clip) return;
  // -1 becomes the real last index before booking, such as 9 for a clip of 10 frames, so
  // clearAllScript later clears the same frame. A clip without frames still gives -1 and is
  // dropped.
  if (index == -1) index = clip->totalFrames() - 1;
  if (index < 0) return;
  clip->addFrameScript(index, std::move(script));
  m_ScriptArray.emplace_back(clip, index);
}

void GUI::addScriptAtFrameLable(const std::shared_ptr<rt::MovieClip>& clip, const std::string& label,
                                rt::MovieClip::FrameScript script) {
  if (!clip) return;
  const int frame = getFrameFromLable(*clip, label);
  // Labels count frames from 1 and scripts from 0, so a label on frame 5 goes to index 4. Frames
  // below 1 stop here, since a 0 would turn into -1, which addScript reads as the last frame.
  if (frame < 1) return;
  addScript(clip, frame - 1, std::move(script));
}

void GUI::delScript(const std::shared_ptr<rt::MovieClip>& clip, int index) {
  if (clip) clip->clearFrameScript(index);
}

void GUI::clearAllScript() {
  auto booked = std::move(m_ScriptArray);
  m_ScriptArray.clear();
  for (auto& [weak, index] : booked)
    if (auto clip = weak.lock()) clip->clearFrameScript(index);
}

int GUI::getFrameFromLable(const rt::MovieClip& clip, const std::string& label) {
  for (auto& [name, frame] : clip.currentLabels())
    if (name == label) return frame;
  return -1;
}

// ---- class lookup, freezing, children --------------------------------------------------------

rt::DisplayObjectPtr GUI::getClass(const std::string& name, const rt::DisplayObject* clip) const {
  const rt::DisplayObject* from = clip ? clip : m_swf.get();
  rt::DisplayObjectPtr made;
  if (from) {
    if (auto bundle = rt::art::Bundle::owning(from)) made = bundle->create(name);
    // The application's class space is tried only when the clip belongs to a bundle; a clip from
    // elsewhere gives a null result and the trace.
    if (!made && rt::art::Bundle::owning(from)) made = rt::ClassSpace::application().create(name);
  }
  if (!made) std::fprintf(stderr, "getclass 出错:%s\n", name.c_str());
  return made;
}

void GUI::UIStop(const rt::DisplayObjectPtr& clip) {
  if (!clip || !clip->stage() || !clip->parent()) return;
  // The screen's own size is used only when both sides are above zero, else the clip's. Sides are
  // rounded up and kept at least 1, so 300.2 by 0 becomes 301 by 1.
  const double w = width() > 0 && height() > 0 ? width() : clip->width();
  const double h = width() > 0 && height() > 0 ? height() : clip->height();
  // Drawn in the clip's own space, so the picture takes the clip's place and transform.
  auto picture = std::make_shared<rt::PixelBuffer>(
      rt::drawToBuffer(*clip, std::max(1, static_cast<int>(std::ceil(w))), std::max(1, static_cast<int>(std::ceil(h)))));
  _CacheUIGUI = std::make_shared<rt::Bitmap>(picture, true);
  _CacheUIGUI->setTransform(clip->transform());
  auto parent = std::static_pointer_cast<rt::DisplayObjectContainer>(clip->parent()->self());
  parent->addChild(_CacheUIGUI);
  parent->removeChild(clip);
}

void GUI::UIPlay(const rt::DisplayObjectPtr& clip) {
  if (!_CacheUIGUI) return;
  if (auto parent = _CacheUIGUI->parent()) {
    auto keep = parent->self();
    if (clip) parent->addChild(clip);
    parent->removeChild(_CacheUIGUI.get());
  }
  _CacheUIGUI.reset();
}

void GUI::myAddChild(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const rt::DisplayObjectPtr& child,
                     int index) {
  if (!parent || !child || child->parent() == parent.get()) return;
  if (index >= 0) parent->addChildAt(child, std::min(index, parent->numChildren()));
  else parent->addChild(child);
}

void GUI::myRemoveChild(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const rt::DisplayObjectPtr& child) {
  if (parent && child && child->parent() == parent.get()) parent->removeChild(child);
}

// ---- covers and masks -------------------------------------------------------------------------

void GUI::addBackGround(uint32_t colour, double opacity, double w, double h) {
  auto [sw, sh] = stageSize();
  // An earlier cover goes first, because m_BackGround can track only one for Clear to remove.
  // Width and height fall back to the stage separately: 500 by 0 on the default 1280 by 800 gives
  // 500 by 800.
  if (m_BackGround) removeChild(m_BackGround);
  m_BackGround = filledRect("防点击", colour, opacity, w > 0 ? w : sw, h > 0 ? h : sh);
  m_BackGround->setMouseEnabled(false);
  addChild(m_BackGround);
}

void GUI::addMask(double w, double h) {
  auto [sw, sh] = stageSize();
  removeMask();
  m_mask = filledRect("动态遮罩", 0xFF0000, 0.8, w > 0 ? w : sw, h > 0 ? h : sh);
  addChild(m_mask);
  setMask(m_mask);
}

void GUI::removeMask() {
  if (!m_mask) return;
  setMask(nullptr);
  removeChild(m_mask);
  m_mask.reset();
}

void GUI::ShowmMask() {
  auto root = GlobalData::DisplayOC;
  if (!root) return;
  // The old cover goes before the root is measured, so its own size does not count in the new one.
  // This cover lies on the root, not on the screen: GUI::Clear leaves it, and removeBgMask takes
  // it down.
  removeBgMask();
  auto [sw, sh] = stageSize();
  const double w = root->width() > 0 ? root->width() : sw;
  const double h = root->height() > 0 ? root->height() : sh;
  m_bgmask = filledRect("", 0x666666, 0.8, w, h);
  root->addChild(m_bgmask);
}

void GUI::removeBgMask() {
  if (m_bgmask && m_bgmask->parent()) m_bgmask->parent()->removeChild(m_bgmask.get());
  m_bgmask.reset();
}

void GUI::loadData(const UrlRequest& request, std::function<void(std::shared_ptr<pugi::xml_document>)> onSuccess,
                   std::function<void(const rt::net::ItemEvent&)> onError) {
  rt::net::LoadRequest r{request.url, request.method, request.body.value_or(""), "", {}};
  rt::net::ItemOptions options;
  options.id = kLoadDataId;
  options.type = "xml";
  // The id is fixed, so only one such request can be queued at a time; when add refuses, neither
  // callback runs.
  if (!loaderLib->add(std::move(r), options)) return;
  auto done = std::make_shared<rt::Listener>();
  *done = rt::Listener::keyed(this, "loadData", [this, onSuccess, onError](rt::Event& e) {
    auto* item = e.dataAs<rt::net::ItemEvent>();
    if (!item || item->id != kLoadDataId) return;
    auto keep = self();
    // The key, not the function, identifies the listener, so an empty one matches the registered
    // one. Both go before the callbacks run, which lets those call loadData again.
    const rt::Listener me = rt::Listener::keyed(this, "loadData", {});
    loaderLib->removeEventListener(rt::net::QueueLoader::kItemComplete, me);
    loaderLib->removeEventListener(rt::net::QueueLoader::kItemError, me);
    if (e.type() == rt::net::QueueLoader::kItemComplete) {
      auto doc = loaderLib->getXml(kLoadDataId, true);
      if (onSuccess) onSuccess(doc);
    } else {
      // LibRemoveAll empties the queue the item came from, so the error is copied first. A counted
      // batch under way is dropped too: its count goes to zero and its callback does not run.
      const rt::net::ItemEvent failed = *item;
      LibRemoveAll();
      if (onError) onError(failed);
    }
  });
  loaderLib->addEventListener(rt::net::QueueLoader::kItemComplete, *done);
  loaderLib->addEventListener(rt::net::QueueLoader::kItemError, *done);
  loaderLib->start();
}

// ---- closing ----------------------------------------------------------------------------------

void GUI::keepOpen() { OpenScreens::hold(self()); }

void GUI::Clear() {
  if (m_BackGround) {
    removeChild(m_BackGround);
    m_BackGround.reset();
  }
  EventAllRemove();
  clearAllScript();
  guard_.revoke();
  OpenScreens::release(this);
}

void GUI::modExit(rt::Event&) { Clear(); }

void GUI::BaseInitComplete() {
  // Booking it through EventAdd means Clear removes it again, a repeated call adds nothing, and a
  // null EventOBJ is ignored.
  EventAdd(GlobalData::EventOBJ, UIEvent::MEXIT, rt::Listener::of(this, &GUI::modExit));
}
