/*
 * Runs a login form from loading its art to opening the hub. Init or AppInit loads the art, ShowUI
 * takes it over, and InitUI puts one page on it; Submit checks the input, Logining sends it, and
 * LoginOK resends, shows a hint or finishes. A second path asks for a ready-made account, stores
 * and shows it, and leads back to the form. UserName and PassWord are read again by each resend,
 * so they must last until LoginOK has stored them; Clear wipes them.
 */
#include "com/module/boot/loginUI.hpp"

#include "com/core/Dialog.hpp"
#include "com/core/util.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/boot/AccountFields.hpp"
#include "com/module/boot/AccountHistory.hpp"
#include "com/module/boot/HubOpener.hpp"
#include "rt/art/art_item.hpp"
#include "rt/display/display_events.hpp"
#include "rt/settings.hpp"

namespace {

constexpr const char* kLoginTitle = "登入中...校验用户信息";
constexpr const char* kMissingArt =
    "程序文件丢失?你可以尝试:\n1.请完全关闭应用后在打开试试！\n2.删除后，重新下载安装试试";
constexpr const char* kGuestFailed = "请检查您的网络是否正常!\n是否尝试重新联网？";
// The site's home page behind "GFWEB"; a setting, with the site root as its fallback.
constexpr const char* kHomePageSetting = "home_page";

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which is one per character:
// "ab中" has 5 bytes and counts as 3.
int characters(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// The named instance a click belongs to: the target or the nearest named ancestor below the art.
std::string clickedName(rt::Event& event, const rt::DisplayObject* art) {
  for (auto* o = dynamic_cast<rt::DisplayObject*>(event.target()); o && o != art; o = o->parent()) {
    // Names that begin with "instance" count as no name, so a click on a part called "instance12"
    // moves on to its parent.
    const std::string& n = o->name();
    if (!n.empty() && n.rfind("instance", 0) != 0) return n;
  }
  return "";
}

}  // namespace

loginUI::loginUI() { m_ModuleName = "登入Login"; }

// Covers a screen that is destroyed without Clear having run.
loginUI::~loginUI() {
  wipeSecret(UserName);
  wipeSecret(PassWord);
}

void loginUI::Init() {
  keepOpen();
  IsNewUser = LoginStore::userName().empty();
  artAddress_ = util::getModule(module::Login);
  rt::net::ItemOptions options;
  options.id = artAddress_;
  LibAdd(artAddress_, options);
  LibStart([this] { ShowUI(); });
}

void loginUI::AppInit(std::string U, std::string P) {
  UserName = std::move(U);
  PassWord = std::move(P);
  // A moved-from string may still hold its old characters, so the parameters are wiped as well.
  wipeSecret(U);
  wipeSecret(P);
  m_AppAutoLogin = true;
  Init();
}

void loginUI::ShowUI() {
  m_LineType = 0;
  m_ErrNum = 0;
  auto art = loader().getContent<rt::art::LoadedArt>(artAddress_);
  if (!art || !art->main) {
    showMissingArt();
    return;
  }
  m_swf = art->main;
  UI = m_swf;
  InitUI();
}

// The dialog hangs on GlobalData::DisplayOC, so it does not go away with the screen that Clear
// closes next.
void loginUI::showMissingArt() {
  auto dialog = rt::make<Dialog>();
  dialog->Show(GlobalData::DisplayOC, Dialog::DialogType_Exit, kMissingArt, 26);
  Clear();
}

std::shared_ptr<rt::MovieClip> loginUI::page(const char* name) const {
  return m_swf ? m_swf->getChild<rt::MovieClip>(name) : nullptr;
}

std::shared_ptr<rt::TextField> loginUI::field(const std::shared_ptr<rt::MovieClip>& on, const char* name) const {
  return on ? on->getChild<rt::TextField>(name) : nullptr;
}

// Runs for the first display and again for each page change through goPage, so it takes all pages
// off before adding the one wanted.
void loginUI::InitUI() {
  if (!m_swf || closed_) return;
  // The pages live as named children of the art's first frame: keep them before taking them off.
  static const char* const kPages[] = {"MCAP", "mcOne", "mcTwo"};
  for (const char* name : kPages)
    if (!pages_.count(name))
      if (auto p = page(name)) pages_[name] = p;
  for (const char* name : kPages) myRemoveChild(m_swf, pages_[name]);

  EventAdd(m_swf, rt::events::kClick, rt::Listener::of(this, &loginUI::onArtClick));
  if (IsNewUser) {
    myAddChild(m_swf, pages_["mcOne"]);
    // Enter submits the form, so the new-user page goes without the key listener.
    EventRemove(m_swf, rt::events::kKeyDown, rt::Listener::of(this, &loginUI::onArtKey));
  } else {
    const auto two = pages_["mcTwo"];
    myAddChild(m_swf, two);
    if (!signedIn_) EventAdd(m_swf, rt::events::kKeyDown, rt::Listener::of(this, &loginUI::onArtKey));
    if (two) util::setGroupValue(two, "mcLine", m_LineType, 3);
    // Read from the store on each pass, so an account that NewUserLogin has just written appears
    // in the form.
    const std::string storedName = LoginStore::userName();
    const auto name = field(two, "txtUserName");
    const auto pass = field(two, "txtPassWord");
    if (pass) pass->setDisplayAsPassword(true);
    const bool known = !storedName.empty();
    std::string storedPass = known ? LoginStore::passWord() : std::string();
    if (name) name->setText(known ? storedName : "");
    if (pass) pass->setText(storedPass);
    // The field has its text now; the local copy of the password is not left in memory.
    wipeSecret(storedPass);
  }

  myAddChild(std::static_pointer_cast<rt::DisplayObjectContainer>(self()), m_swf);
  myAddChild(parentContainer(), self());

  // Goes past Submit, so the credentials handed to AppInit are sent and not the stored ones just
  // put into the fields.
  if (m_AppAutoLogin && !signedIn_) Logining();
}

void loginUI::goPage(bool newUser) {
  IsNewUser = newUser;
  InitUI();
}

void loginUI::onArtClick(rt::Event& event) {
  if (signedIn_ || closed_) return;
  const std::string name = clickedName(event, m_swf.get());
  if (name == "btnGoTwo") {
    goPage(false);
  } else if (name == "btnNewUser") {
    GetNewUserAccount();
  } else if (name == "btnGoOne") {
    goPage(true);
  } else if (name == "btnSubmit") {
    Submit();
  } else if (name == "btnGoXT") {
    // The guest's password has been handed over: it leaves the clear text field for good.
    if (auto p = field(pages_["MCAP"], "txtPass")) p->setText("");
    goPage(false);
  } else if (name == "GFWEB") {
    const std::string home = rt::Settings::global().getUrl(kHomePageSetting, GlobalData::WEBHOST);
    util::GoToWebURL(home);
  } else if (name.rfind("mcLine_", 0) == 0) {
    // clickedName returns just the name, so the same walk is repeated to find the clip that bears
    // it.
    auto* target = dynamic_cast<rt::DisplayObject*>(event.target());
    while (target && target->name() != name) target = target->parent();
    if (auto clip = target ? std::dynamic_pointer_cast<rt::MovieClip>(target->self()) : nullptr)
      util::selectGroupRadioIndex(clip);
  }
}

void loginUI::onArtKey(rt::Event& event) {
  auto* key = dynamic_cast<rt::KeyboardEvent*>(&event);
  if (key && key->keyCode == rt::keys::kEnter && !signedIn_) Submit();
}

// Frame 1 is the state Submit starts from, 2 marks a short name and 3 a short password; a refused
// login picks its frame through AccountFields::hintFrame. Without the page or the clip nothing
// happens.
void loginUI::setHint(int frame) {
  const auto two = pages_["mcTwo"];
  if (auto hint = two ? two->getChild<rt::MovieClip>("mc") : nullptr) hint->gotoAndStop(frame);
}

void loginUI::Submit() {
  setHint(1);
  const auto two = pages_["mcTwo"];
  const auto name = field(two, "txtUserName");
  const auto pass = field(two, "txtPassWord");
  // Wiped before the assignment, which need not overwrite all of the old password.
  wipeSecret(PassWord);
  UserName = name ? name->text() : "";
  PassWord = pass ? pass->text() : "";
  const int line = two ? util::getGroupValue(two, "mcLine", 3) : -1;
  m_LineType = line < 0 ? 0 : line;
  m_ErrNum = 0;
  // With a minimum of 4, "abc" stops here with hint 2. The name is checked first, so when both are
  // short the password hint does not show.
  if (characters(UserName) < kMinLength) {
    setHint(2);
    return;
  }
  if (characters(PassWord) < kMinLength) {
    setHint(3);
    return;
  }
  Logining();
}

// Called for a first attempt and for each resend. The new serial gives every attempt its own ids,
// "login#1" with "login#1/ads", then "login#2", so LoginOK reads the reply of the latest one.
void loginUI::Logining() {
  // A resubmit abandons the login under way: its replies are dropped, never awaited.
  LibRemoveAll();
  static unsigned serial = 0;
  loginId_ = "login#" + std::to_string(++serial);
  adsId_ = loginId_ + "/ads";
  rt::net::ItemOptions options;
  options.id = loginId_;
  options.type = "xml";
  LibAdd(XmlCommand::getUserLogin(UserName, PassWord), options);
  // Built now, so it carries the account fields GlobalData holds before this login's reply.
  options.id = adsId_;
  LibAdd(XmlCommand::GetAd(5), options);
  loginPending_ = true;
  LibStart([this] { LoginOK(); }, true, kLoginTitle);
}

void loginUI::LoginOK() {
  loginPending_ = false;
  auto reply = loader().getXml(loginId_, true);
  const DataResult result = CheckXml(reply);
  if (!result.success) {
    // With kMaxTries at 3, the first and second refusal resend the same credentials at once and
    // the third shows the hint. The count then stays until the next Submit resets it.
    ++m_ErrNum;
    if (m_ErrNum < kMaxTries) {
      Logining();
      return;
    }
    setHint(AccountFields::hintFrame(result.msg));
    return;
  }

  // Set first, so clicks and Enter are ignored while the rest of the login is carried out.
  signedIn_ = true;
  EventRemove(m_swf, rt::events::kKeyDown, rt::Listener::of(this, &loginUI::onArtKey));
  // The picture and its address may belong to the user before; both are emptied for the new one.
  GlobalData::UserFace = std::make_shared<rt::PixelBuffer>();
  GlobalData::Url_Face.clear();
  GlobalData::ADarr = AccountFields::readAds(loader().getXml(adsId_, true).get());
  m_ErrNum = 0;
  // Storing and AccountFields::apply must come before finishLogin, because Clear wipes both
  // strings.
  if (!m_AppAutoLogin) {
    LoginStore::write(UserName, PassWord, m_LineType);
    const std::string uid = reply->child("root").child("UserInfo").child("Uid").text().get();
    AccountHistory::Update({uid, UserName, PassWord, AccountHistory::now()});
  }
  AccountFields::apply(*reply, UserName, PassWord);
  finishLogin();
}

void loginUI::finishLogin() {
  Clear();
  // The call uses no member, as Clear may have given up the last reference to this screen.
  HubOpener::open();
}

void loginUI::GetNewUserAccount() {
  // One batch at a time: asking for a guest account abandons a login under way.
  LibRemoveAll();
  loginPending_ = false;
  static unsigned serial = 0;
  const std::string id = "regTemp#" + std::to_string(++serial);
  rt::net::ItemOptions options;
  options.id = id;
  options.type = "xml";
  LibAdd(XmlCommand::SuiBianGuangGuang(), options);
  LibStart([this, id] {
    loginId_ = id;
    NewUserLogin();
  });
}

void loginUI::showGuestRetryDialog() {
  auto dialog = rt::make<Dialog>(guarded([this] { GetNewUserAccount(); }));
  dialog->Show(GlobalData::DisplayOC, Dialog::DialogType_YesNo, kGuestFailed);
}

// Does not log in yet: it stores the new account and shows it on its own page. The login follows
// when the user returns to the form, which InitUI fills from the store, and submits it.
void loginUI::NewUserLogin() {
  auto reply = loader().getXml(loginId_, true);
  const DataResult result = CheckXml(reply);
  if (!result.success) {
    showGuestRetryDialog();
    return;
  }
  const pugi::xml_node root = reply->child("root");
  UserName = root.child("Account").text().get();
  wipeSecret(PassWord);
  PassWord = root.child("Password").text().get();
  GlobalData::UserOpenID = root.child("Uid").text().get();
  GlobalData::UserAccount = UserName;
  LoginStore::write(UserName, PassWord, m_LineType);

  IsNewUser = false;
  const auto guestPage = pages_["MCAP"];
  if (!guestPage || !m_swf) return;
  if (auto t = field(guestPage, "txtAccount")) t->setText(UserName);
  if (auto t = field(guestPage, "txtPass")) t->setText(PassWord);
  // Laid over the page in place; the next InitUI takes both off.
  myAddChild(m_swf, guestPage);
}

void loginUI::Clear() {
  if (closed_) return;
  closed_ = true;
  wipeSecret(UserName);
  wipeSecret(PassWord);
  // The text fields hold copies of their own, so wiping the strings is not enough.
  if (auto p = field(pages_["MCAP"], "txtPass")) p->setText("");
  if (auto p = field(pages_["mcTwo"], "txtPassWord")) p->setText("");
  LibRemoveAll();
  // Held before the removals, since the event and the base's Clear still need this object.
  auto keep = self();
  myRemoveChild(std::static_pointer_cast<rt::DisplayObjectContainer>(self()), m_swf);
  if (auto p = parent()) p->removeChild(this);
  UIEvent closed(UIEvent::MEXIT);
  dispatchEvent(closed);
  GUI::Clear();
}
