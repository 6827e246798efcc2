/*
 * Shows the recovery art and routes its clicks by control name to two service requests. The mail
 * request ends in a message box; the login request, when accepted, broadcasts a close, stores the
 * account and opens a hub. Each request queues its XML under a new id, kept in a member so that
 * the arrival handler fetches that same reply. Text fields are looked up by name in m_swf, and a
 * missing one gives null, which the callers check for.
 */
#include "com/module/boot/Recovery.hpp"

#include "com/core/Dialog.hpp"
#include "com/core/util.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/boot/AccountFields.hpp"
#include "com/module/boot/HubOpener.hpp"
#include "rt/art/art_item.hpp"
#include "rt/display/display_events.hpp"

namespace {

constexpr const char* kLoginTitle = "登入中...校验用户信息";

std::string clickedName(rt::Event& event, const rt::DisplayObject* art) {
  // Climbs from the clicked object to the first name that does not start with "instance". A click
  // on instance12 inside btnGet gives "btnGet"; a click on the bare art gives "".
  for (auto* o = dynamic_cast<rt::DisplayObject*>(event.target()); o && o != art; o = o->parent()) {
    const std::string& n = o->name();
    if (!n.empty() && n.rfind("instance", 0) != 0) return n;
  }
  return "";
}

rt::net::ItemOptions xmlItem(const std::string& id) {
  rt::net::ItemOptions options;
  options.id = id;
  options.type = "xml";
  return options;
}

}  // namespace

Recovery::Recovery() { m_ModuleName = "账号取回"; }

Recovery::~Recovery() {
  wipeSecret(m_name);
  wipeSecret(m_pass);
}

void Recovery::Init() {
  keepOpen();
  artAddress_ = util::getModule(module::Recovery);
  rt::net::ItemOptions options;
  options.id = artAddress_;
  LibAdd(artAddress_, options);
  LibStart([this] { ShowUI(); });
}

void Recovery::ShowUI() {
  auto art = loader().getContent<rt::art::LoadedArt>(artAddress_);
  if (!art || !art->main || closed_) return;
  m_swf = art->main;
  UI = m_swf;
  if (auto pass = field("b2PassWord")) pass->setDisplayAsPassword(true);
  EventAdd(m_swf, rt::events::kClick, rt::Listener::of(this, &Recovery::onArtClick));
  myAddChild(parentContainer(), m_swf);
}

void Recovery::showMessage(const std::string& text) {
  message_ = text;
  auto dialog = rt::make<Dialog>();
  dialog->Show(GlobalData::DisplayOC, Dialog::DialogType_Exit, text);
}

std::shared_ptr<rt::TextField> Recovery::field(const char* name) const {
  return m_swf ? m_swf->getChild<rt::TextField>(name) : nullptr;
}

void Recovery::onArtClick(rt::Event& event) {
  if (closed_) return;
  const std::string name = clickedName(event, m_swf.get());
  if (name == "btnClose") Clear();
  else if (name == "btnGet") sendRecovery();
  else if (name == "btnLogin") sendLogin();
}

void Recovery::sendRecovery() {
  const auto email = field("txtEmail");
  const auto tel = field("txtTel");
  static unsigned serial = 0;
  // The static counter gives each request its own id, recovery#1 and then recovery#2, so a reply
  // is not taken for an earlier one.
  recoveryId_ = "recovery#" + std::to_string(++serial);
  LibAdd(XmlCommand::RecoveryAccount(email ? email->text() : "", tel ? tel->text() : ""), xmlItem(recoveryId_));
  LibStart([this] { recoveryArrived(); });
}

void Recovery::recoveryArrived() {
  auto reply = loader().getXml(recoveryId_, true);
  const DataResult result = CheckXml(reply);
  if (!result.success) {
    showMessage(result.msg);
    return;
  }
  showMessage(std::string("您的账号:") + reply->child("root").child("Useraccount").text().get() + "\n" +
              "密码已经发送至您的登记邮箱!");
}

void Recovery::sendLogin() {
  if (auto tip = field("mc2TIP")) tip->setText("");
  const auto name = field("b2UserName");
  const auto pass = field("b2PassWord");
  // Assigning a new string can free the old buffer with the password still in it, so it is wiped
  // first.
  wipeSecret(m_pass);
  m_name = name ? name->text() : "";
  m_pass = pass ? pass->text() : "";
  static unsigned serial = 0;
  loginId_ = "relogin#" + std::to_string(++serial);
  LibAdd(XmlCommand::getUserLogin(m_name, m_pass), xmlItem(loginId_));
  LibStart([this] { loginArrived(); }, true, kLoginTitle);
}

void Recovery::loginArrived() {
  auto reply = loader().getXml(loginId_, true);
  const DataResult result = CheckXml(reply);
  if (!result.success) {
    std::string tip = kTipOther;
    // The tip depends on a word in the service's message. The account word is tested first, so a
    // message holding both words gives kTipAccount.
    if (result.msg.find("账号") != std::string::npos) tip = kTipAccount;
    else if (result.msg.find("密码") != std::string::npos) tip = kTipPassword;
    if (auto t = field("mc2TIP")) t->setText(tip);
    return;
  }
  auto keep = self();
  UIEvent closeAll(UIEvent::MEXIT);
  GlobalData::EventOBJ->dispatchEvent(closeAll);
  // Clear wipes m_name and m_pass, so both are stored and applied before it runs.
  LoginStore::write(m_name, m_pass, 0);
  AccountFields::apply(*reply, m_name, m_pass);
  Clear();
  HubOpener::open();
}

void Recovery::Clear() {
  if (closed_) return;
  closed_ = true;
  wipeSecret(m_name);
  wipeSecret(m_pass);
  // The art's field holds its own copy of the typed password, so wiping m_pass alone would not be
  // enough.
  if (auto pass = field("b2PassWord")) pass->setText("");
  auto keep = self();
  if (m_swf)
    if (auto p = m_swf->parent()) p->removeChild(m_swf.get());
  UIEvent closed(UIEvent::MEXIT);
  dispatchEvent(closed);
  LibRemoveAll();
  GUI::Clear();
}
