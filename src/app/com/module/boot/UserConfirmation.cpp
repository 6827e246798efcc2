/*
 * Asks a division question and runs a stored action when the answer is right. Init queues the
 * shared art, ShowUI builds the panel from it, and setingXYZ fills in the question. onPanelClick
 * then judges the typed text, and closing goes through Clear, for a missing panel too.
 */
#include "com/module/boot/UserConfirmation.hpp"

#include "com/core/util.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/boot/SettingArt.hpp"
#include "rt/display/display_events.hpp"

UserConfirmation::UserConfirmation(Action YesExe) : m_EexYES(std::move(YesExe)) {}

UserConfirmation::~UserConfirmation() = default;

void UserConfirmation::Init() {
  keepOpen();
  SettingArt::queue(*this);
  LibStart([this] { ShowUI(); });
}

void UserConfirmation::ShowUI() {
  if (closed_) return;
  auto art = SettingArt::take(*this);
  panel_ = std::dynamic_pointer_cast<rt::MovieClip>(art ? getClass("LIB_SETTING_JZQR", art.get()) : nullptr);
  if (!panel_) {
    Clear();
    return;
  }
  UI = panel_;
  setingXYZ();
  addChild(panel_);
  myAddChild(parentContainer(), self());
  EventAdd(panel_, rt::events::kClick, rt::Listener::of(this, &UserConfirmation::onPanelClick));
}

void UserConfirmation::setingXYZ() {
  if (auto tip = field("txttip")) tip->setText("");
  m_x = util::randRange(2, 9);
  m_y = util::randRange(10, 99);
  // Multiplying first keeps the division exact. A divisor of 7 and a quotient of 24 give 168, so
  // the field shows 168÷7= and 24 is right.
  m_z = m_x * m_y;
  if (auto question = field("txtdengshi"))
    question->setText(std::to_string(m_z) + "÷" + std::to_string(m_x) + "=");
}

std::shared_ptr<rt::TextField> UserConfirmation::field(const char* name) const {
  return panel_ ? panel_->getChild<rt::TextField>(name) : nullptr;
}

void UserConfirmation::onPanelClick(rt::Event& event) {
  if (closed_) return;
  const std::string name = clickedControl(event, panel_.get());
  if (name == "btnNO" || name == "BTNClose") return Clear();
  if (name != "btnYES") return;
  const auto answer = field("txtdaan");
  // Compared as typed: a leading zero or a blank is a wrong answer.
  if (answer && answer->text() == std::to_string(m_y)) {
    if (!m_EexYES) return;  // a gate without an action stays open
    auto keep = self();
    // The action is copied and called after Clear, so the gate is off the screen before anything
    // new opens; keep holds this object meanwhile.
    auto action = m_EexYES;
    Clear();
    action();
    return;
  }
  if (auto tip = field("txttip")) tip->setText(kWrongAnswer);
}

void UserConfirmation::Clear() {
  if (closed_) return;
  closed_ = true;
  auto keep = self();
  if (panel_) removeChild(panel_.get());
  if (auto* p = parent()) p->removeChild(this);
  dispatchEvent(UIEvent(UIEvent::MEXIT));
  LibRemoveAll();
  GUI::Clear();
}
