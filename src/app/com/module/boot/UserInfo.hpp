#pragma once
// The child's basic information, behind the swipe gate: display name, sex, class, birthday and
// home province, city and district. Each opening fetches the profile (GetInfo) and the site's
// place list (Address.xml) anew and saves the whole profile in one ChangeInfo. When it closes it
// reports "0x0002", and the hub redraws the sex frame and the avatar.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "com/component/DropDownList.hpp"
#include "com/core/GUI.hpp"
#include "rt/display/text_field.hpp"

class UserInfo : public GUI {
 public:
  UserInfo();
  ~UserInfo() override;

  static constexpr int kMaxNameLength = 10;
  static constexpr int kFirstYear = 1980;  // years after it are offered
  static constexpr const char* kDefaultSheng = "北京";
  static constexpr const char* kDefaultShi = "北京市";
  static constexpr const char* kProfileFailed = "校验通讯数据失败!";
  static constexpr const char* kArtFailed = "载入数据错误";
  static constexpr const char* kNameTooLong = "宝宝昵称最多允许10个字符";
  static constexpr const char* kSaved = "数据保存成功!";

  // Queues the art, the place list and the profile request; shows when all have arrived or failed.
  void Init();
  // A callback run when the screen closes after a successful save.
  void Exec(std::function<void()> Yes) { m_ExeYes = std::move(Yes); }
  void Clear() override;

  // The list rule of the place file: provinces; the cities of a province; the districts of a city
  // (of every city of that name, under any province).
  static std::vector<std::string> provinces(const pugi::xml_document& file);
  static std::vector<std::string> cities(const pugi::xml_document& file, const std::string& province);
  static std::vector<std::string> districts(const pugi::xml_document& file, const std::string& city);

  // State, readable by tests.
  std::string c_UserSheng, c_UserShi, c_UserQu;
  int c_ai = 0, c_aj = 0, c_ak = 0;
  bool m_ChangeYes = false;
  const std::shared_ptr<rt::MovieClip>& panel() const { return panel_; }
  std::shared_ptr<DropDownList> list(const std::string& name) const;
  const std::string& shownMessage() const { return message_; }

 private:
  void ShowUI();
  void fillBirthday(const pugi::xml_node& profile);
  void fillPlaces();
  void onProvinceChange();
  void onCityChange();
  void onPanelClick(rt::Event& event);
  void SaveClick();
  void saveArrived();
  void showDialog(const std::string& text);
  std::shared_ptr<rt::TextField> field(const char* name) const;

  std::string artAddress_, addressId_, infoId_, saveId_;
  std::string savedName_;
  int savedSex_ = 0;
  std::shared_ptr<pugi::xml_document> address_;
  std::shared_ptr<rt::MovieClip> panel_;
  std::shared_ptr<DropDownList> year_, month_, day_, sheng_, shi_, qu_;
  std::function<void()> m_ExeYes;
  std::string message_;
  bool closed_ = false;
};
