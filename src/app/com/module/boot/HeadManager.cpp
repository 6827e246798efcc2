/*
 * Hosts the avatar editor in a window of its own. Init queues the art only when no cached clip
 * exists, then showEditor takes the panel class from that clip and builds a HeadCamera on it. The
 * editor's MEXIT leads to onEditorClosed, which runs the callback before Clear detaches the window
 * and sends MEXIT to the window's own listeners.
 */
#include "com/module/boot/HeadManager.hpp"

#include "com/core/Dialog.hpp"
#include "com/core/util.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/boot/HeadCamera.hpp"
#include "rt/art/art_item.hpp"

HeadManager::HeadManager() { m_ModuleName = "头像修改"; }

HeadManager::~HeadManager() = default;

void HeadManager::Init() {
  keepOpen();
  if (!CacheModule::m_HeadManager) LibAdd(util::getModule(module::HeadManager));
  LibStart([this] { showEditor(); });
}

void HeadManager::showEditor() {
  // A load that finishes after Clear must not put the window up again.
  if (closed_) return;
  if (!CacheModule::m_HeadManager)
    if (auto art = loader().getContent<rt::art::LoadedArt>(util::getModule(module::HeadManager), true))
      CacheModule::m_HeadManager = art->main;
  auto panel = std::dynamic_pointer_cast<rt::MovieClip>(
      CacheModule::m_HeadManager ? getClass("Lib_ChangeHead", CacheModule::m_HeadManager.get()) : nullptr);
  if (!panel) {
    // Without the panel there is no editor: say so and close.
    auto keep = self();
    Clear();
    rt::make<Dialog>()->Show(GlobalData::DisplayOC, Dialog::DialogType_Exit, kArtFailed);
    return;
  }
  if (GlobalData::DisplayOC) GlobalData::DisplayOC->addChild(self());
  editor_ = rt::make<HeadCamera>();
  EventAdd(editor_, UIEvent::MEXIT, rt::Listener::of(this, &HeadManager::onEditorClosed));
  editor_->initUI(panel);
  addChild(editor_);
}

void HeadManager::onEditorClosed(rt::Event&) {
  auto keep = self();
  if (m_YES) m_YES(Closed{GlobalData::Url_Face, GlobalData::UserFace});
  if (editor_) {
    EventRemove(editor_, UIEvent::MEXIT, rt::Listener::of(this, &HeadManager::onEditorClosed));
    removeChild(editor_.get());
    // This runs inside the editor's own MEXIT dispatch, so the reference is handed to the loop
    // instead of being dropped under the caller.
    rt::Loop::current().releaseLater(editor_);
    editor_.reset();
  }
  Clear();
}

void HeadManager::Clear() {
  if (closed_) return;
  // Set before anything is dispatched, so a MEXIT listener that calls Clear again returns at once.
  closed_ = true;
  auto keep = self();
  if (editor_) {
    editor_->clear();
    removeChild(editor_.get());
    rt::Loop::current().releaseLater(editor_);
    editor_.reset();
  }
  if (auto* p = parent()) p->removeChild(this);
  dispatchEvent(UIEvent(UIEvent::MEXIT));
  LibRemoveAll();
  GUI::Clear();
}
