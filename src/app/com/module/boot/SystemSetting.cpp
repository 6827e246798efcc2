/*
 * Runs the parents' settings on one shared clip whose panes are switched by visibility. Clicks are
 * mapped by control name to a pane change or to one of three actions. Forgetting the account
 * checks the typed password locally and then ends the application. Switching account and changing
 * the password each queue a request under a fresh id and finish in their own arrival handler.
 * Between request and reply the passwords wait in m_pass and newPass_, which Clear and the
 * destructor wipe.
 */
#include "com/module/boot/SystemSetting.hpp"

#include <cstdio>

#include "com/core/util.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/boot/AccountFields.hpp"
#include "com/module/boot/AccountHistory.hpp"
#include "com/module/boot/HubOpener.hpp"
#include "com/module/boot/SettingArt.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"
#include "rt/text/utf8.hpp"

namespace {

constexpr const char* kLoginTitle = "登入中...校验用户信息";
constexpr std::size_t kMinPassword = 4, kMaxPassword = 16;

rt::net::ItemOptions xmlItem(const std::string& id) {
  rt::net::ItemOptions options;
  options.id = id;
  options.type = "xml";
  return options;
}

std::string paneName(int index) { return "MC" + std::to_string(index); }

// The length counts UTF-8 characters rather than bytes, and both limits are allowed: 4 and 16
// pass, 3 and 17 fail.
bool lengthFits(const std::string& text) {
  const std::size_t n = rt::utf8Length(text);
  return n >= kMinPassword && n <= kMaxPassword;
}

}  // namespace

SystemSetting::SystemSetting() = default;

SystemSetting::~SystemSetting() {
  wipeSecret(m_pass);
  wipeSecret(newPass_);
}

void SystemSetting::Init() {
  keepOpen();
  SettingArt::queue(*this);
  LibStart([this] { ShowUI(); });
}

void SystemSetting::ShowUI() {
  if (closed_) return;
  m_swf = SettingArt::take(*this);
  if (!m_swf) {
    // Without the art there is nothing to show; Clear still sends MEXIT, so an opener waiting for
    // the close is told.
    Clear();
    return;
  }
  UI = m_swf;
  // The clip outlives each screen and changePassword turns its mouse input off, so every opening
  // turns it on again.
  m_swf->setMouseChildren(true);
  showPane(m_UIIdx);
  const std::string account = GlobalData::UserAccount;
  if (auto t = m_swf->getChild<rt::TextField>("txtAccount")) t->setText(account);
  if (auto t = field("MC1", "txtAccount")) t->setText(account);
  setTip("MC1", "txtTip", "");
  addChild(m_swf);
  myAddChild(parentContainer(), self());
  EventAdd(m_swf, rt::events::kClick, rt::Listener::of(this, &SystemSetting::onArtClick));
}

void SystemSetting::showPane(int index) {
  m_UIIdx = index;
  // One pane at a time: the others are hidden, which also keeps their fields from taking input.
  for (int k = 0; k <= 3; ++k)
    if (auto pane = m_swf->getChild<rt::DisplayObject>(paneName(k))) pane->setVisible(k == index);
  // Typing must not go on into a field of a pane just hidden.
  if (auto* st = m_swf->stage()) st->setFocus(nullptr);
}

std::shared_ptr<rt::TextField> SystemSetting::field(const char* pane, const char* name) const {
  auto holder = m_swf ? m_swf->getChild<rt::DisplayObjectContainer>(pane) : nullptr;
  return holder ? holder->getChild<rt::TextField>(name) : nullptr;
}

void SystemSetting::setTip(const char* pane, const char* name, const std::string& text) const {
  if (auto t = field(pane, name)) t->setText(text);
}

void SystemSetting::onArtClick(rt::Event& event) {
  if (closed_) return;
  const std::string name = clickedControl(event, m_swf.get());
  if (name == "btnClose") return Clear();
  // The fourth character is the pane number: "btn2" has '2' at index 3, and '2' - '0' gives 2.
  if (name == "btn1" || name == "btn2" || name == "btn3") return showPane(name[3] - '0');
  if (name == "btn1NO" || name == "btn2NO" || name == "btn3NO") return showPane(0);
  if (name == "btn1YES") return forgetAccount();
  if (name == "btn2YES") return switchAccount();
  if (name == "btn3YES") return changePassword();
}

// ---- forget the account ------------------------------------------------------------------------

void SystemSetting::forgetAccount() {
  setTip("MC1", "txtTip", "");
  const auto pass = field("MC1", "txtPass");
  const std::string typed = pass ? pass->text() : "";
  // Refused before the comparison, as an empty entry would otherwise match an empty stored
  // password.
  if (typed.empty()) return setTip("MC1", "txtTip", kNeedPassword);
  std::string stored = LoginStore::passWord();
  const bool right = typed == stored;
  // The stored copy is wiped right after the comparison, before either outcome can return.
  wipeSecret(stored);
  if (!right) return setTip("MC1", "txtTip", kWrongPassword);
  if (pass) pass->setText("");
  if (!LoginStore::forget()) std::fprintf(stderr, "settings: the stored account could not be removed\n");
  // The history holds the account's password too: a forgotten account leaves none behind.
  AccountHistory::Forget(GlobalData::UserOpenID);
  auto keep = self();
  Clear();
  util::sysExit();
}

// ---- switch account ----------------------------------------------------------------------------

void SystemSetting::switchAccount() {
  setTip("MC2", "mc2TIP", "");
  const auto name = field("MC2", "b2UserName");
  const auto pass = field("MC2", "b2PassWord");
  wipeSecret(m_pass);
  m_name = name ? name->text() : "";
  m_pass = pass ? pass->text() : "";
  static unsigned serial = 0;
  switchId_ = "switch#" + std::to_string(++serial);
  LibAdd(XmlCommand::getUserLogin(m_name, m_pass), xmlItem(switchId_));
  LibStart([this] { switchArrived(); }, true, kLoginTitle);
}

void SystemSetting::switchArrived() {
  // A reply that comes after closing is dropped, since Clear has already wiped the password it
  // would store.
  if (closed_) return;
  auto reply = loader().getXml(switchId_, true);
  const DataResult result = CheckXml(reply);
  if (!result.success) {
    std::string tip = kTipOther;
    if (result.msg.find("账号") != std::string::npos) tip = kTipAccount;
    else if (result.msg.find("密码") != std::string::npos) tip = kTipPassword;
    wipeSecret(m_pass);
    return setTip("MC2", "mc2TIP", tip);
  }
  auto keep = self();
  GlobalData::EventOBJ->dispatchEvent(UIEvent(UIEvent::MEXIT));
  // Both calls need m_pass, which Clear wipes, so they come before it. The hub opens last, once
  // this screen is gone.
  LoginStore::write(m_name, m_pass, 0);
  AccountFields::apply(*reply, m_name, m_pass);
  Clear();
  HubOpener::open();
}

// ---- change the password -----------------------------------------------------------------------

std::string SystemSetting::passwordChangeProblem(const std::string& oldPass, const std::string& newPass,
                                                 const std::string& newPass1) {
  // The first failure wins, in the order old, new, confirmation. With "abcd" as the old password,
  // "abc" as the new one and "xyz" as the confirmation, the result is kNewLength and not kNotSame.
  if (oldPass.empty()) return kNeedOld;
  if (!lengthFits(oldPass)) return kOldLength;
  if (newPass.empty()) return kNeedNew;
  if (!lengthFits(newPass)) return kNewLength;
  if (newPass != newPass1) return kNotSame;
  return "";
}

void SystemSetting::changePassword() {
  setTip("MC3", "mc3TIP", "");
  auto text = [&](const char* name) {
    const auto f = field("MC3", name);
    return f ? f->text() : std::string();
  };
  ManagerPassRecord record{text("oldPass"), text("newPass"), "0"};
  std::string confirmation = text("newPass1");
  const std::string problem = passwordChangeProblem(record.P1, record.P2, confirmation);
  // The confirmation is not part of the request, so it is wiped as soon as it has been compared.
  wipeSecret(confirmation);
  if (!problem.empty()) {
    wipeSecret(record.P1);
    wipeSecret(record.P2);
    return setTip("MC3", "mc3TIP", problem);
  }
  // Input stays off until passwordArrived, so a second click cannot start another change and
  // overwrite newPass_ and passId_ while the reply is awaited.
  m_swf->setMouseChildren(false);
  wipeSecret(newPass_);
  // Kept apart from the record, which is wiped once the request is queued, because the new
  // password is stored only after the service accepts it.
  newPass_ = record.P2;
  static unsigned serial = 0;
  passId_ = "managerpass#" + std::to_string(++serial);
  LibAdd(XmlCommand::Manager_Pass(record), xmlItem(passId_));
  wipeSecret(record.P1);
  wipeSecret(record.P2);
  LibStart([this] { passwordArrived(); });
}

void SystemSetting::passwordArrived() {
  if (closed_) return;
  // Input comes back before the result is checked, so a refused change leaves the pane usable for
  // another try.
  m_swf->setMouseChildren(true);
  auto reply = loader().getXml(passId_, true);
  const DataResult result = CheckXml(reply);
  if (!result.success) {
    wipeSecret(newPass_);
    return setTip("MC3", "mc3TIP", result.msg);
  }
  LoginStore::write(GlobalData::UserAccount, newPass_, 0);
  wipeSecret(GlobalData::UserPass);
  GlobalData::UserPass = newPass_;
  wipeSecret(newPass_);
  showPane(0);
}

// ---- closing -----------------------------------------------------------------------------------

void SystemSetting::clearPasswordFields() const {
  // Hidden panes are covered too, since a field keeps its text when its pane is switched away.
  for (auto [pane, name] : {std::pair{"MC1", "txtPass"}, {"MC2", "b2PassWord"}, {"MC3", "oldPass"},
                            {"MC3", "newPass"}, {"MC3", "newPass1"}})
    if (auto f = field(pane, name)) f->setText("");
}

void SystemSetting::Clear() {
  if (closed_) return;
  closed_ = true;
  auto keep = self();
  wipeSecret(m_pass);
  wipeSecret(newPass_);
  if (m_swf) {
    // The cached clip lives on, so its password fields are emptied and its input is switched back
    // on, even when a password request is still pending.
    clearPasswordFields();
    m_swf->setMouseChildren(true);
    removeChild(m_swf.get());
  }
  if (auto* p = parent()) p->removeChild(this);
  dispatchEvent(UIEvent(UIEvent::MEXIT));
  LibRemoveAll();
  GUI::Clear();
}
