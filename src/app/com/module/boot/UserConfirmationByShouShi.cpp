/*
 * Shows an arrow in one of two directions and runs a stored action when a swipe matches it. ShowUI
 * picks the direction at random into m_fx, and onSwipe compares against that value. A wrong swipe
 * changes nothing, so the same arrow stays for another try, while the close button leaves without
 * the action.
 */
#include "com/module/boot/UserConfirmationByShouShi.hpp"

#include "com/core/util.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/boot/SettingArt.hpp"
#include "rt/display/display_events.hpp"

UserConfirmationByShouShi::UserConfirmationByShouShi(Action YesExe) : m_EexYES(std::move(YesExe)) {}

UserConfirmationByShouShi::~UserConfirmationByShouShi() = default;

void UserConfirmationByShouShi::Init() {
  keepOpen();
  SettingArt::queue(*this);
  LibStart([this] { ShowUI(); });
}

void UserConfirmationByShouShi::ShowUI() {
  if (closed_) return;
  auto art = SettingArt::take(*this);
  panel_ = std::dynamic_pointer_cast<rt::MovieClip>(art ? getClass("LIB_SETTING_SHOUSHI", art.get()) : nullptr);
  if (!panel_) {
    Clear();
    return;
  }
  UI = panel_;
  m_fx = util::randRange(0, 1);
  auto direction = panel_->getChild<rt::MovieClip>("mcTD");
  // Frames count from 1: m_fx 0 shows frame 1 and needs offsetX -1, m_fx 1 shows frame 2 and needs
  // offsetX 1.
  if (direction) direction->gotoAndStop(m_fx + 1);
  addChild(panel_);
  myAddChild(parentContainer(), self());
  // The host recognises swipes from every drag, so there is no input mode to switch. A swipe is
  // reported where the finger lifts, which is often past the arrow: the whole gate listens.
  EventAdd(panel_, rt::events::kSwipe, rt::Listener::of(this, &UserConfirmationByShouShi::onSwipe));
  EventAdd(panel_, rt::events::kClick, rt::Listener::of(this, &UserConfirmationByShouShi::onPanelClick));
}

void UserConfirmationByShouShi::onSwipe(rt::Event& event) {
  auto* swipe = dynamic_cast<rt::SwipeEvent*>(&event);
  // A swipe with a vertical part is ignored, whatever its offsetX.
  if (closed_ || !swipe || swipe->offsetY != 0) return;
  const bool passed = (swipe->offsetX == 1 && m_fx == 1) || (swipe->offsetX == -1 && m_fx == 0);
  if (!passed || !m_EexYES) return;
  auto keep = self();
  auto action = m_EexYES;
  // Clear marks the gate closed before the action runs, so a further swipe cannot run it twice.
  Clear();
  action();
}

void UserConfirmationByShouShi::onPanelClick(rt::Event& event) {
  if (!closed_ && clickedControl(event, panel_.get()) == "BTNClose") Clear();
}

void UserConfirmationByShouShi::Clear() {
  if (closed_) return;
  closed_ = true;
  auto keep = self();
  if (panel_) removeChild(panel_.get());
  if (auto* p = parent()) p->removeChild(this);
  dispatchEvent(UIEvent(UIEvent::MEXIT));
  LibRemoveAll();
  GUI::Clear();
}
