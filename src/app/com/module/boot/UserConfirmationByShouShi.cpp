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
  if (m_closed) return;
  auto art = SettingArt::take(*this);
  m_panel = std::dynamic_pointer_cast<rt::MovieClip>(art ? getClass("LIB_SETTING_SHOUSHI", art.get()) : nullptr);
  if (!m_panel) {
    Clear();
    return;
  }
  UI = m_panel;
  m_fx = util::randRange(0, 1);
  auto direction = m_panel->getChild<rt::MovieClip>("mcTD");
  if (direction) direction->gotoAndStop(m_fx + 1);
  addChild(m_panel);
  myAddChild(parentContainer(), self());
  // The host recognises swipes from every drag, so there is no input mode to switch. A swipe is
  // reported where the finger lifts, which is often past the arrow: the whole gate listens.
  EventAdd(m_panel, rt::events::kSwipe, rt::Listener::of(this, &UserConfirmationByShouShi::onSwipe));
  EventAdd(m_panel, rt::events::kClick, rt::Listener::of(this, &UserConfirmationByShouShi::onPanelClick));
}

void UserConfirmationByShouShi::onSwipe(rt::Event& event) {
  auto* swipe = dynamic_cast<rt::SwipeEvent*>(&event);
  if (m_closed || !swipe || swipe->offsetY != 0) return;
  const bool passed = (swipe->offsetX == 1 && m_fx == 1) || (swipe->offsetX == -1 && m_fx == 0);
  if (!passed || !m_EexYES) return;
  auto keep = self();
  auto action = m_EexYES;
  Clear();
  action();
}

void UserConfirmationByShouShi::onPanelClick(rt::Event& event) {
  if (!m_closed && clickedControl(event, m_panel.get()) == "BTNClose") Clear();
}

void UserConfirmationByShouShi::Clear() {
  if (m_closed) return;
  m_closed = true;
  auto keep = self();
  if (m_panel) removeChild(m_panel.get());
  if (auto* p = parent()) p->removeChild(this);
  dispatchEvent(UIEvent(UIEvent::MEXIT));
  LibRemoveAll();
  GUI::Clear();
}
