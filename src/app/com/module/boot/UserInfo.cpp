/*
 * Fetches a panel's art, a place list and the user's profile as one batch, fills six drop-down
 * lists and two radio groups from them, and sends the edited values back in one request. Init
 * queues the batch, ShowUI builds the panel when it ends, SaveClick sends and saveArrived deals
 * with the answer. The c_User strings carry the chosen place between the lists and the record, so
 * a save still has values when a list is empty. Clear sets closed_, after which late replies and
 * clicks do nothing.
 */
#include "com/module/boot/UserInfo.hpp"

#include <chrono>
#include <ctime>

#include "com/core/Dialog.hpp"
#include "com/core/util.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/boot/SettingArt.hpp"
#include "rt/art/art_item.hpp"
#include "rt/display/display_events.hpp"
#include "rt/text/utf8.hpp"

namespace {

// The id is the key under which getXml finds the reply later, whatever address it was loaded from.
rt::net::ItemOptions xmlItem(const std::string& id) {
  rt::net::ItemOptions options;
  options.id = id;
  options.type = "xml";
  return options;
}

// The year in the device's local time zone. tm_year counts from 1900, so 124 stands for 2024.
int currentYear() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

// Both ends are included and the sign of step picks the comparison: from 2024 to 1981 by -1 gives
// 44 entries, newest first. A start already past the end gives an empty list. The step must not be
// 0, or the loop may never end.
std::vector<std::string> numbers(int from, int to, int step) {
  std::vector<std::string> out;
  for (int k = from; step > 0 ? k <= to : k >= to; k += step) out.push_back(std::to_string(k));
  return out;
}

// The entry named like `value`, else the first (0); -1 for an empty list.
int indexOf(const std::vector<std::string>& list, const std::string& value) {
  for (std::size_t k = 0; k < list.size(); ++k)
    if (list[k] == value) return static_cast<int>(k);
  return list.empty() ? -1 : 0;
}

// Takes the name attribute of the direct child elements, skipping text and comments. An element
// without the attribute adds an empty string, and a null parent gives an empty list.
std::vector<std::string> names(const pugi::xml_node& parent) {
  std::vector<std::string> out;
  for (const pugi::xml_node child : parent.children())
    if (child.type() == pugi::node_element) out.emplace_back(child.attribute("name").value());
  return out;
}

// Radio members that a click selects: both sexes and the classes from 2 on.
bool clickable(const std::string& name, std::string& group, int& index) {
  // The last part of an instance name is the size of its group: "sex_1_2" gives group "sex" and
  // index 1, "bj_5_13" gives group "bj" and index 5.
  for (int k = 0; k < 2; ++k)
    if (name == "sex_" + std::to_string(k) + "_2") return group = "sex", index = k, true;
  for (int k = 2; k <= 12; ++k)
    if (name == "bj_" + std::to_string(k) + "_13") return group = "bj", index = k, true;
  // On no match group and index keep the values the caller gave them.
  return false;
}

}  // namespace

UserInfo::UserInfo() { m_ModuleName = "基本信息修改"; }

UserInfo::~UserInfo() = default;

void UserInfo::Init() {
  keepOpen();
  artAddress_ = util::getModule(module::UserInfo);
  rt::net::ItemOptions art;
  art.id = artAddress_;
  LibAdd(artAddress_, art);
  // The serial gives this opening ids of its own, so its replies are not looked up under those of
  // an earlier opening.
  static unsigned serial = 0;
  ++serial;
  addressId_ = "address#" + std::to_string(serial);
  rt::net::ItemOptions address = xmlItem(addressId_);
  LibAdd(util::randomUrl(GlobalData::WEBHOST + "Address.xml"), address);
  infoId_ = "getinfo#" + std::to_string(serial);
  LibAdd(XmlCommand::GetInfo(), xmlItem(infoId_));
  // One callback serves the whole batch, even if a part of it failed, so ShowUI has to check the
  // parts itself.
  LibStart([this] { ShowUI(); });
}

std::vector<std::string> UserInfo::provinces(const pugi::xml_document& file) {
  std::vector<std::string> out;
  for (const pugi::xml_node sheng : file.document_element().children("sheng"))
    out.emplace_back(sheng.attribute("name").value());
  return out;
}

// An unknown province gives a null node, and so an empty list rather than an error.
std::vector<std::string> UserInfo::cities(const pugi::xml_document& file, const std::string& province) {
  return names(file.document_element().find_child_by_attribute("sheng", "name", province.c_str()));
}

// The province is not asked for, so the districts of equally named cities are joined in file
// order. names returns a fresh vector, which lets its strings be moved out.
std::vector<std::string> UserInfo::districts(const pugi::xml_document& file, const std::string& city) {
  std::vector<std::string> out;
  for (const pugi::xml_node sheng : file.document_element().children("sheng"))
    for (const pugi::xml_node shi : sheng.children("shi"))
      if (city == shi.attribute("name").value())
        for (std::string& d : names(shi)) out.push_back(std::move(d));
  return out;
}

// Looks a list up by its instance name in the art. The result is null for another name, and for
// the six known ones until ShowUI has built them.
std::shared_ptr<DropDownList> UserInfo::list(const std::string& name) const {
  if (name == "bbyear") return year_;
  if (name == "bbmonth") return month_;
  if (name == "bbday") return day_;
  if (name == "add_sheng") return sheng_;
  if (name == "add_shi") return shi_;
  if (name == "add_qu") return qu_;
  return nullptr;
}

std::shared_ptr<rt::TextField> UserInfo::field(const char* name) const {
  return panel_ ? panel_->getChild<rt::TextField>(name) : nullptr;
}

// The dialog goes on GlobalData::DisplayOC and not on this screen, so it can be shown after Clear.
// The text is kept for shownMessage().
void UserInfo::showDialog(const std::string& text) {
  message_ = text;
  rt::make<Dialog>()->Show(GlobalData::DisplayOC, Dialog::DialogType_Exit, text);
}

void UserInfo::ShowUI() {
  if (closed_) return;
  // A null place file does not stop the screen: fillPlaces then leaves the lists alone and the
  // save sends the profile's own place.
  address_ = loader().getXml(addressId_, true);
  auto reply = loader().getXml(infoId_, true);
  const DataResult result = CheckXml(reply);
  if (!result.success) {
    // Clear takes the screen off its parent, which may hold the last reference; keep lets
    // showDialog still use this object.
    auto keep = self();
    Clear();
    showDialog(kProfileFailed);
    return;
  }
  const pugi::xml_node profile = reply->child("root");
  c_UserSheng = profile.child("addSheng").text().get();
  c_UserShi = profile.child("addShi").text().get();
  c_UserQu = profile.child("addQu").text().get();
  // Missing elements read as empty strings. Province and city get defaults because the lists below
  // them are looked up by these names; an empty district just selects the first entry.
  if (c_UserSheng.empty()) c_UserSheng = kDefaultSheng;
  if (c_UserShi.empty()) c_UserShi = kDefaultShi;

  auto art = loader().getContent<rt::art::LoadedArt>(artAddress_);
  panel_ = std::dynamic_pointer_cast<rt::MovieClip>(art && art->main ? getClass("LIB_USER_BASE_INFO", art->main.get())
                                                                      : nullptr);
  if (!panel_) {
    auto keep = self();
    showDialog(kArtFailed);
    Clear();
    return;
  }
  UI = panel_;
  // A missing box is replaced by a detached list, so the six pointers are not null from here on
  // and the code below uses them without checks.
  auto box = [&](const char* name) {
    auto list = DropDownList::over(panel_->getChild<rt::DisplayObjectContainer>(name));
    return list ? list : rt::make<DropDownList>(100, 30);  // art without the box: a list nobody sees
  };
  year_ = box("bbyear");
  month_ = box("bbmonth");
  day_ = box("bbday");
  sheng_ = box("add_sheng");
  shi_ = box("add_shi");
  qu_ = box("add_qu");
  // Filled before the handlers are attached, so filling cannot run onProvinceChange or
  // onCityChange, which would empty the lower lists again.
  fillBirthday(profile);
  fillPlaces();
  sheng_->onChange = [this] { onProvinceChange(); };
  shi_->onChange = [this] { onCityChange(); };

  if (auto tips = field("TIPS")) tips->setText("");
  if (auto name = field("bbname")) {
    // The name comes from the shared user document, not from the profile reply. saveArrived writes
    // the same node, so the next opening shows the saved name.
    const pugi::xml_node info = GlobalData::XmlUserInfo ? GlobalData::XmlUserInfo->child("root").child("UserInfo")
                                                        : pugi::xml_node();
    name->setText(info.child("BbName").text().get());
  }
  util::setGroupValue(panel_, "sex", GlobalData::UserSex, 2);
  util::setGroupValue(panel_, "bj", profile.child("ClassID").text().as_int(), 13);
  EventAdd(panel_, rt::events::kClick, rt::Listener::of(this, &UserInfo::onPanelClick));
  addChild(panel_);
  myAddChild(parentContainer(), self());
}

void UserInfo::fillBirthday(const pugi::xml_node& profile) {
  const auto pickIn = [](DropDownList& list, std::vector<std::string> items, const std::string& value) {
    // The index is looked up before the items are moved into the list. With years from 2024 down,
    // "2020" is found at 4; a value not offered selects the first entry.
    const int at = indexOf(items, value);
    list.setItems(std::move(items));
    list.setSelectedIndex(at);
  };
  pickIn(*year_, numbers(currentYear(), kFirstYear + 1, -1), profile.child("dateYear").text().get());
  pickIn(*month_, numbers(1, 12, 1), profile.child("dateMonth").text().get());
  pickIn(*day_, numbers(1, 31, 1), profile.child("dateDay").text().get());
}

void UserInfo::fillPlaces() {
  if (!address_) return;  // no list: the save sends the profile's values
  auto all = provinces(*address_);
  // indexOf gives -1 for an empty list; the c_ai, c_aj and c_ak indexes are kept at 0 or above.
  c_ai = std::max(0, indexOf(all, c_UserSheng));
  sheng_->setItems(std::move(all));
  sheng_->setSelectedIndex(c_ai);
  auto inProvince = cities(*address_, c_UserSheng);
  c_aj = std::max(0, indexOf(inProvince, c_UserShi));
  shi_->setItems(std::move(inProvince));
  shi_->setSelectedIndex(c_aj);
  auto inCity = districts(*address_, c_UserShi);
  c_ak = std::max(0, indexOf(inCity, c_UserQu));
  qu_->setItems(std::move(inCity));
  qu_->setSelectedIndex(c_ak);
}

// Both lower lists are emptied first, as their entries belong to the old province. Going on to
// onCityChange refills the districts for the new one.
void UserInfo::onProvinceChange() {
  shi_->removeAll();
  qu_->removeAll();
  if (const auto chosen = sheng_->selectedItem()) c_UserSheng = *chosen;
  if (address_) shi_->setItems(cities(*address_, c_UserSheng));
  onCityChange();
}

void UserInfo::onCityChange() {
  qu_->removeAll();
  const auto chosen = shi_->selectedItem();
  // When the new list has no selection yet, its first city counts as chosen, so the districts
  // match it. With no cities at all the previous name stays.
  if (chosen) c_UserShi = *chosen;
  else if (!shi_->items().empty()) c_UserShi = shi_->items().front();
  if (address_) qu_->setItems(districts(*address_, c_UserShi));
}

void UserInfo::onPanelClick(rt::Event& event) {
  if (closed_) return;
  const std::string name = clickedControl(event, panel_.get());
  if (name == "btnSave") return SaveClick();
  if (name == "btnExit") return Clear();
  std::string group;
  int index = 0;
  // The third number must be the group's size, the same one that ends the instance names: 2 for
  // "sex", 13 for "bj".
  if (clickable(name, group, index)) util::setGroupValue(panel_, group, index, group == "sex" ? 2 : 13);
}

void UserInfo::SaveClick() {
  auto tips = field("TIPS");
  if (tips) tips->setText("");
  const auto nameField = field("bbname");
  const std::string name = nameField ? nameField->text() : "";
  const int sex = util::getGroupValue(panel_, "sex", 2);
  const int banji = util::getGroupValue(panel_, "bj", 13);
  // The length is counted in characters, not bytes: ten Chinese characters take 30 bytes in UTF-8
  // and still pass, eleven are refused before anything is sent.
  if (rt::utf8Length(name) > static_cast<std::size_t>(kMaxNameLength)) {
    if (tips) tips->setText(kNameTooLong);
    return;
  }
  // A list without a selection leaves the earlier value in place, so the record carries the place
  // from the profile or its default instead of an empty one.
  if (const auto v = sheng_->selectedItem()) c_UserSheng = *v;
  if (const auto v = shi_->selectedItem()) c_UserShi = *v;
  if (const auto v = qu_->selectedItem()) c_UserQu = *v;
  ChangeInfoRecord record;
  record.bbname = name;
  record.sex = sex;
  record.banji = banji;
  record.dateYear = year_->selectedItem().value_or("");
  record.dateMonth = month_->selectedItem().value_or("");
  record.dateDay = day_->selectedItem().value_or("");
  record.addSheng = c_UserSheng;
  record.addShi = c_UserShi;
  record.addQu = c_UserQu;
  // Kept apart from the form, so saveArrived publishes what was sent and not what the controls
  // hold by then.
  savedName_ = name;
  savedSex_ = sex;
  // The panel's controls stay shut until saveArrived, so a second click cannot send another save
  // meanwhile.
  panel_->setMouseChildren(false);
  if (tips) tips->setText("");
  static unsigned serial = 0;
  saveId_ = "changeinfo#" + std::to_string(++serial);
  LibAdd(XmlCommand::ChangeInfo(record), xmlItem(saveId_));
  LibStart([this] { saveArrived(); });
}

void UserInfo::saveArrived() {
  if (closed_) return;
  // Opened before the reply is judged, so the user can correct and save again after a refusal.
  panel_->setMouseChildren(true);
  auto reply = loader().getXml(saveId_, true);
  const DataResult result = CheckXml(reply);
  auto tips = field("TIPS");
  if (!result.success) {
    if (tips) tips->setText(result.msg);
    return;
  }
  m_ChangeYes = true;
  if (tips) tips->setText(kSaved);
  // Brings the shared document in line with the server without fetching it again, adding UserInfo
  // and BbName where they are absent.
  if (GlobalData::XmlUserInfo) {
    pugi::xml_node info = GlobalData::XmlUserInfo->child("root").child("UserInfo");
    if (!info) info = GlobalData::XmlUserInfo->child("root").append_child("UserInfo");
    pugi::xml_node bb = info.child("BbName");
    if (!bb) bb = info.append_child("BbName");
    bb.text().set(savedName_.c_str());
  }
  GlobalData::UserSex = savedSex_;
}

void UserInfo::Clear() {
  if (closed_) return;
  // Set before anything is taken down, so a callback or listener that calls Clear again returns at
  // once.
  closed_ = true;
  auto keep = self();
  // The handlers capture a bare this; they are dropped so that a list outliving the screen cannot
  // call into it.
  for (auto* l : {&year_, &month_, &day_, &sheng_, &shi_, &qu_})
    if (*l) (*l)->onChange = {};
  if (panel_) removeChild(panel_.get());
  if (auto* p = parent()) p->removeChild(this);
  // Runs after a successful save only, and before the close event goes out.
  if (m_ChangeYes && m_ExeYes) m_ExeYes();
  dispatchEvent(UIEvent(UIEvent::MEXIT));
  LibRemoveAll();
  GUI::Clear();
}
