/*
 * Loads one art bundle and puts its clip on the parent as a closable screen. Init queues the
 * bundle and starts the load, ShowUI runs once the load ends, and Clear takes the screen down. The
 * hooks LibInitAdd and LibInitShow run before the mExit checks, so setting mExit in either closes
 * the screen instead of going on.
 */
#include "com/core/BaseGui.hpp"

#include "com/data/GlobalData.hpp"
#include "rt/art/art_item.hpp"
#include "rt/display/text_field.hpp"

BaseGui::BaseGui(std::shared_ptr<rt::DisplayObjectContainer> parent) {
  m_ParentUI = std::move(parent);
  m_ModuleName = "主界面";
}

std::string BaseGui::artAddress() const {
  return "/appapk/" + (modulePath.empty() ? "" : modulePath + "/") + moduleFileName + "." + rt::art::kBundleExtension;
}

void BaseGui::Init() {
  keepOpen();
  if (mCacheName.empty()) mCacheName = moduleFileName;
  if (!mCacheName.empty()) {
    rt::net::ItemOptions options;
    options.id = artAddress();
    options.preventCache = true;
    LibAdd(options.id, options);
  }
  LibInitAdd();
  if (mExit) {
    Clear();
    return;
  }
  LibStart([this] { ShowUI(); });
}

void BaseGui::ShowUI() {
  if (!mCacheName.empty()) {
    if (auto art = loader().getContent<rt::art::LoadedArt>(artAddress())) m_swf = art->main;
    UI = m_swf;
    // A class that is missing or is no MovieClip leaves UI null; the screen then goes up empty,
    // without a click listener.
    if (!moduleClassName.empty()) UI = std::dynamic_pointer_cast<rt::MovieClip>(getClass(moduleClassName));
    LibInitShow();
    if (mExit) {
      Clear();
      return;
    }
    if (UI) addChild(UI);
  } else {
    LibInitShow();
    if (mExit) {
      Clear();
      return;
    }
  }
  if (auto parent = parentContainer()) parent->addChild(self());
  if (UI) EventAdd(UI, rt::events::kClick, rt::Listener::of(this, &BaseGui::EventClick));
}

void BaseGui::EventClick(rt::Event& event) {
  auto* target = dynamic_cast<rt::DisplayObject*>(event.target());
  if (target && target->name() == "BtnClose") Clear();
}

void BaseGui::setProgress(int done, int total) {
  if (auto txt = UI ? UI->getChild<rt::TextField>("txtPro") : nullptr)
    txt->setText(std::to_string(done) + "/" + std::to_string(total));
}

void BaseGui::UIYC() { UIStop(UI); }
void BaseGui::UIHF(rt::Event&) { UIPlay(UI); }

void BaseGui::Clear() {
  // Leaving the parent can drop an owner, so keep holds the screen until this method ends.
  auto keep = self();
  GUI::Clear();
  if (UI && UI->parent() == this) removeChild(UI);
  if (auto* parent = this->parent()) parent->removeChild(this);
}
