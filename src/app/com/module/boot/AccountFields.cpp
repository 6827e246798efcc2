#include "com/module/boot/AccountFields.hpp"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "rt/store/store.hpp"

namespace {

std::string childText(const pugi::xml_node& parent, const char* name) { return parent.child(name).text().get(); }

// A leading integer as the service writes it ("1", " -2", "3abc"); none gives 0.
int leadingInteger(std::string_view text) {
  std::size_t k = 0;
  while (k < text.size() && (text[k] == ' ' || text[k] == '\t' || text[k] == '\n' || text[k] == '\r')) ++k;
  bool negative = false;
  if (k < text.size() && (text[k] == '-' || text[k] == '+')) negative = text[k++] == '-';
  long long value = 0;
  bool any = false;
  for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) {
    any = true;
    if (value < 1'000'000'000) value = value * 10 + (text[k] - '0');
  }
  if (!any) return 0;
  if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
  return static_cast<int>(negative ? -value : value);
}

// A version text: missing or blank is 0; anything that is not wholly a number is never newer than
// any version.
double versionNumber(const pugi::xml_attribute& attr) {
  if (!attr) return 0;
  std::string text = attr.value();
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return 0;
  const auto last = text.find_last_not_of(" \t\r\n");
  text = text.substr(first, last - first + 1);
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  const bool hexOrWord = text.find_first_of("xXnNiI") != std::string::npos;
  if (end != text.c_str() + text.size() || errno == ERANGE || hexOrWord)
    return -std::numeric_limits<double>::infinity();
  return v;
}

}  // namespace

void AccountFields::apply(const pugi::xml_document& reply, const std::string& name, const std::string& password) {
  auto whole = std::make_shared<pugi::xml_document>();
  whole->reset(reply);
  const pugi::xml_node info = whole->child("root").child("UserInfo");

  GlobalData::XmlUserInfo = whole;
  GlobalData::UserAccount = name;
  GlobalData::UserOpenID = childText(info, "Uid");
  GlobalData::UserSession = childText(info, "Tag");
  GlobalData::UserSex = leadingInteger(childText(info, "UserSex"));
  GlobalData::Url_Face = childText(info, "Face");
  GlobalData::UserEmail = childText(info, "Email");
  GlobalData::UserFaceFlag = leadingInteger(childText(info, "FaceFlag"));
  GlobalData::DynamicKey = childText(info, "SSOcode");
  GlobalData::userBbName = childText(info, "BbName");
  GlobalData::UserPass = password;
  GlobalData::UID = GlobalData::UserOpenID;
  GlobalData::userSex = GlobalData::UserSex;
  GlobalData::urlFace = GlobalData::Url_Face;
}

std::vector<AdItem> AccountFields::readAds(const pugi::xml_document* reply) {
  std::vector<AdItem> items;
  if (!reply) return items;
  for (const pugi::xml_node item : reply->child("root").children("Items")) {
    AdItem ad;
    ad.SHOW = leadingInteger(item.attribute("Show_flag").value());
    ad.FILE = item.attribute("File").value();
    ad.URL = item.attribute("Url").value();
    ad.VER = versionNumber(item.attribute("Ver"));
    items.push_back(std::move(ad));
  }
  return items;
}

int AccountFields::hintFrame(std::string_view message) {
  // A message that starts with the code counts too: the code alone is reason enough.
  if (message.find("Code:10000") != std::string_view::npos) return 2;
  if (message.find("Code:10001") != std::string_view::npos) return 3;
  return 4;
}

std::string LoginStore::userName() {
  const auto v = GlobalData::getShareObject().get("UserName");
  return v ? v->asString() : "";
}

std::string LoginStore::passWord() {
  auto& sealed = GlobalData::getProtectedShareObject();
  const auto v = sealed.get("PassWord");
  // The account the password was written for, beside it in the same sealed write. A pair torn by
  // a crash (another name in the plain store) offers no password; stores written before the owner
  // was kept have none to compare and offer theirs.
  const auto owner = sealed.get(kPasswordOwner);
  if (owner && owner->asString() != userName()) return "";
  return v ? v->asString() : "";
}

void LoginStore::write(const std::string& name, const std::string& password, int lineType) {
  // The sealed pair first, in one write: a crash before the name follows leaves the previous name
  // beside a password that is not its own, which passWord() sees.
  GlobalData::getProtectedShareObject().setAll({{"PassWord", password}, {kPasswordOwner, name}});
  auto& plain = GlobalData::getShareObject();
  plain.set("UserName", name);
  plain.set("LineType", lineType);
}

bool LoginStore::forget() {
  auto& plain = GlobalData::getShareObject();
  auto& sealed = GlobalData::getProtectedShareObject();
  const bool nameGone = plain.remove("UserName") || !plain.has("UserName");
  const bool passGone = sealed.remove("PassWord") || !sealed.has("PassWord");
  sealed.remove(kPasswordOwner);
  return nameGone && passGone;
}

void wipeSecret(std::string& secret) {
  // volatile keeps the compiler from dropping stores to memory that is about to be released.
  volatile char* p = secret.data();
  for (std::size_t k = 0; k < secret.size(); ++k) p[k] = '\0';
  secret.clear();
}
