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

rt::net::ItemOptions xmlItem(const std::string& id) {
  rt::net::ItemOptions options;
  options.id = id;
  options.type = "xml";
  return options;
}

int currentYear() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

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

std::vector<std::string> names(const pugi::xml_node& parent) {
  std::vector<std::string> out;
  for (const pugi::xml_node child : parent.children())
    if (child.type() == pugi::node_element) out.emplace_back(child.attribute("name").value());
  return out;
}

// Radio members that a click selects: both sexes and the classes from 2 on.
bool clickable(const std::string& name, std::string& group, int& index) {
  for (int k = 0; k < 2; ++k)
    if (name == "sex_" + std::to_string(k) + "_2") return group = "sex", index = k, true;
  for (int k = 2; k <= 12; ++k)
    if (name == "bj_" + std::to_string(k) + "_13") return group = "bj", index = k, true;
  return false;
}

}  // namespace

UserInfo::UserInfo() { m_ModuleName = "基本信息修改"; }

UserInfo::~UserInfo() = default;

void UserInfo::Init() {
  keepOpen();
  m_artAddress = util::getModule(module::UserInfo);
  rt::net::ItemOptions art;
  art.id = m_artAddress;
  LibAdd(m_artAddress, art);
  static unsigned serial = 0;
  ++serial;
  m_addressId = "address#" + std::to_string(serial);
  rt::net::ItemOptions address = xmlItem(m_addressId);
  LibAdd(util::randomUrl(GlobalData::WEBHOST + "Address.xml"), address);
  m_infoId = "getinfo#" + std::to_string(serial);
  LibAdd(XmlCommand::GetInfo(), xmlItem(m_infoId));
  LibStart([this] { ShowUI(); });
}

std::vector<std::string> UserInfo::provinces(const pugi::xml_document& file) {
  std::vector<std::string> out;
  for (const pugi::xml_node sheng : file.document_element().children("sheng"))
    out.emplace_back(sheng.attribute("name").value());
  return out;
}

std::vector<std::string> UserInfo::cities(const pugi::xml_document& file, const std::string& province) {
  return names(file.document_element().find_child_by_attribute("sheng", "name", province.c_str()));
}

std::vector<std::string> UserInfo::districts(const pugi::xml_document& file, const std::string& city) {
  std::vector<std::string> out;
  for (const pugi::xml_node sheng : file.document_element().children("sheng"))
    for (const pugi::xml_node shi : sheng.children("shi"))
      if (city == shi.attribute("name").value())
        for (std::string& d : names(shi)) out.push_back(std::move(d));
  return out;
}

std::shared_ptr<DropDownList> UserInfo::list(const std::string& name) const {
  if (name == "bbyear") return m_year;
  if (name == "bbmonth") return m_month;
  if (name == "bbday") return m_day;
  if (name == "add_sheng") return m_sheng;
  if (name == "add_shi") return m_shi;
  if (name == "add_qu") return m_qu;
  return nullptr;
}

std::shared_ptr<rt::TextField> UserInfo::field(const char* name) const {
  return m_panel ? m_panel->getChild<rt::TextField>(name) : nullptr;
}

void UserInfo::showDialog(const std::string& text) {
  m_message = text;
  rt::make<Dialog>()->Show(GlobalData::DisplayOC, Dialog::DialogType_Exit, text);
}

void UserInfo::ShowUI() {
  if (m_closed) return;
  m_address = loader().getXml(m_addressId, true);
  auto reply = loader().getXml(m_infoId, true);
  const DataResult result = CheckXml(reply);
  if (!result.success) {
    auto keep = self();
    Clear();
    showDialog(kProfileFailed);
    return;
  }
  const pugi::xml_node profile = reply->child("root");
  c_UserSheng = profile.child("addSheng").text().get();
  c_UserShi = profile.child("addShi").text().get();
  c_UserQu = profile.child("addQu").text().get();
  if (c_UserSheng.empty()) c_UserSheng = kDefaultSheng;
  if (c_UserShi.empty()) c_UserShi = kDefaultShi;

  auto art = loader().getContent<rt::art::LoadedArt>(m_artAddress);
  m_panel = std::dynamic_pointer_cast<rt::MovieClip>(art && art->main ? getClass("LIB_USER_BASE_INFO", art->main.get())
                                                                      : nullptr);
  if (!m_panel) {
    auto keep = self();
    showDialog(kArtFailed);
    Clear();
    return;
  }
  UI = m_panel;
  auto box = [&](const char* name) {
    auto list = DropDownList::over(m_panel->getChild<rt::DisplayObjectContainer>(name));
    return list ? list : rt::make<DropDownList>(100, 30);  // art without the box: a list nobody sees
  };
  m_year = box("bbyear");
  m_month = box("bbmonth");
  m_day = box("bbday");
  m_sheng = box("add_sheng");
  m_shi = box("add_shi");
  m_qu = box("add_qu");
  fillBirthday(profile);
  fillPlaces();
  m_sheng->onChange = [this] { onProvinceChange(); };
  m_shi->onChange = [this] { onCityChange(); };

  if (auto tips = field("TIPS")) tips->setText("");
  if (auto name = field("bbname")) {
    const pugi::xml_node info = GlobalData::XmlUserInfo ? GlobalData::XmlUserInfo->child("root").child("UserInfo")
                                                        : pugi::xml_node();
    name->setText(info.child("BbName").text().get());
  }
  util::setGroupValue(m_panel, "sex", GlobalData::UserSex, 2);
  util::setGroupValue(m_panel, "bj", profile.child("ClassID").text().as_int(), 13);
  EventAdd(m_panel, rt::events::kClick, rt::Listener::of(this, &UserInfo::onPanelClick));
  addChild(m_panel);
  myAddChild(parentContainer(), self());
}

void UserInfo::fillBirthday(const pugi::xml_node& profile) {
  const auto pickIn = [](DropDownList& list, std::vector<std::string> items, const std::string& value) {
    const int at = indexOf(items, value);
    list.setItems(std::move(items));
    list.setSelectedIndex(at);
  };
  pickIn(*m_year, numbers(currentYear(), kFirstYear + 1, -1), profile.child("dateYear").text().get());
  pickIn(*m_month, numbers(1, 12, 1), profile.child("dateMonth").text().get());
  pickIn(*m_day, numbers(1, 31, 1), profile.child("dateDay").text().get());
}

void UserInfo::fillPlaces() {
  if (!m_address) return;  // no list: the save sends the profile's values
  auto all = provinces(*m_address);
  c_ai = std::max(0, indexOf(all, c_UserSheng));
  m_sheng->setItems(std::move(all));
  m_sheng->setSelectedIndex(c_ai);
  auto inProvince = cities(*m_address, c_UserSheng);
  c_aj = std::max(0, indexOf(inProvince, c_UserShi));
  m_shi->setItems(std::move(inProvince));
  m_shi->setSelectedIndex(c_aj);
  auto inCity = districts(*m_address, c_UserShi);
  c_ak = std::max(0, indexOf(inCity, c_UserQu));
  m_qu->setItems(std::move(inCity));
  m_qu->setSelectedIndex(c_ak);
}

void UserInfo::onProvinceChange() {
  m_shi->removeAll();
  m_qu->removeAll();
  if (const auto chosen = m_sheng->selectedItem()) c_UserSheng = *chosen;
  if (m_address) m_shi->setItems(cities(*m_address, c_UserSheng));
  onCityChange();
}

void UserInfo::onCityChange() {
  m_qu->removeAll();
  const auto chosen = m_shi->selectedItem();
  if (chosen) c_UserShi = *chosen;
  else if (!m_shi->items().empty()) c_UserShi = m_shi->items().front();
  if (m_address) m_qu->setItems(districts(*m_address, c_UserShi));
}

void UserInfo::onPanelClick(rt::Event& event) {
  if (m_closed) return;
  const std::string name = clickedControl(event, m_panel.get());
  if (name == "btnSave") return SaveClick();
  if (name == "btnExit") return Clear();
  std::string group;
  int index = 0;
  if (clickable(name, group, index)) util::setGroupValue(m_panel, group, index, group == "sex" ? 2 : 13);
}

void UserInfo::SaveClick() {
  auto tips = field("TIPS");
  if (tips) tips->setText("");
  const auto nameField = field("bbname");
  const std::string name = nameField ? nameField->text() : "";
  const int sex = util::getGroupValue(m_panel, "sex", 2);
  const int banji = util::getGroupValue(m_panel, "bj", 13);
  if (rt::utf8Length(name) > static_cast<std::size_t>(kMaxNameLength)) {
    if (tips) tips->setText(kNameTooLong);
    return;
  }
  if (const auto v = m_sheng->selectedItem()) c_UserSheng = *v;
  if (const auto v = m_shi->selectedItem()) c_UserShi = *v;
  if (const auto v = m_qu->selectedItem()) c_UserQu = *v;
  ChangeInfoRecord record;
  record.bbname = name;
  record.sex = sex;
  record.banji = banji;
  record.dateYear = m_year->selectedItem().value_or("");
  record.dateMonth = m_month->selectedItem().value_or("");
  record.dateDay = m_day->selectedItem().value_or("");
  record.addSheng = c_UserSheng;
  record.addShi = c_UserShi;
  record.addQu = c_UserQu;
  m_savedName = name;
  m_savedSex = sex;
  m_panel->setMouseChildren(false);
  if (tips) tips->setText("");
  static unsigned serial = 0;
  m_saveId = "changeinfo#" + std::to_string(++serial);
  LibAdd(XmlCommand::ChangeInfo(record), xmlItem(m_saveId));
  LibStart([this] { saveArrived(); });
}

void UserInfo::saveArrived() {
  if (m_closed) return;
  m_panel->setMouseChildren(true);
  auto reply = loader().getXml(m_saveId, true);
  const DataResult result = CheckXml(reply);
  auto tips = field("TIPS");
  if (!result.success) {
    if (tips) tips->setText(result.msg);
    return;
  }
  m_ChangeYes = true;
  if (tips) tips->setText(kSaved);
  if (GlobalData::XmlUserInfo) {
    pugi::xml_node info = GlobalData::XmlUserInfo->child("root").child("UserInfo");
    if (!info) info = GlobalData::XmlUserInfo->child("root").append_child("UserInfo");
    pugi::xml_node bb = info.child("BbName");
    if (!bb) bb = info.append_child("BbName");
    bb.text().set(m_savedName.c_str());
  }
  GlobalData::UserSex = m_savedSex;
}

void UserInfo::Clear() {
  if (m_closed) return;
  m_closed = true;
  auto keep = self();
  for (auto* l : {&m_year, &m_month, &m_day, &m_sheng, &m_shi, &m_qu})
    if (*l) (*l)->onChange = {};
  if (m_panel) removeChild(m_panel.get());
  if (auto* p = parent()) p->removeChild(this);
  if (m_ChangeYes && m_ExeYes) m_ExeYes();
  dispatchEvent(UIEvent(UIEvent::MEXIT));
  LibRemoveAll();
  GUI::Clear();
}
