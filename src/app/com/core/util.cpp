/*
 * Gathers stateless helpers for the screens: resource addresses, random numbers, radio groups made
 * of clips, changes to the display tree, calls to the host, and texts for times and scores.
 * Addresses are built by joining strings without checking that the resource exists; some begin
 * with GlobalData::Url_lib and others with a fixed "/appapk/" path. The helpers that look up
 * objects or ask the host mostly answer failure with null, -1 or an empty value, so callers have
 * to test the result.
 */
#include "com/core/util.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "com/baseClass/ColorMatrix.hpp"
#include "com/core/CoreHooks.hpp"
#include "com/core/StartupArt.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "rt/art/class_space.hpp"
#include "rt/core/loop.hpp"
#include "rt/core/number_text.hpp"
#include "rt/host/host.hpp"
#include "rt/host/opener.hpp"

namespace {

const std::string kArt = std::string(".") + rt::art::kBundleExtension;

double random01() {
  // The current loop's generator comes first, so random choices made under a loop follow that
  // loop. The fallback engine is static and seeded once, and its values are at least 0 and below
  // 1.
  if (rt::Loop::hasCurrent()) return rt::Loop::current().random();
  static std::mt19937_64 engine{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

double epochMs() {
  // As with random01, the loop's own wall clock is preferred and the system clock is used only
  // without a loop.
  if (rt::Loop::hasCurrent()) return static_cast<double>(rt::Loop::current().wallMs());
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// Member 1 of a group "sex" with three members is named "sex_1_3". selectGroupRadioIndex takes
// such names apart again, so the two must agree on the form.
std::string memberName(const std::string& group, int k, int count) {
  return group + "_" + std::to_string(k) + "_" + std::to_string(count);
}

// No slash is added between this prefix and the "lib/" that follows, so Url_lib has to bring its
// own.
std::string lib() { return GlobalData::Url_lib; }

// "12.3" with two decimals from a count of hundredths.
std::string hundredths(int64_t centis) {
  // 1234 gives "12.34" and 5 gives "0.05". The count must not be negative, since the remainder
  // would then carry a minus sign into the decimals.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld.%02lld", static_cast<long long>(centis / 100), static_cast<long long>(centis % 100));
  return buf;
}

std::string pagedFolder(const std::string& folder, const std::string& id, const std::string& type, int page) {
  // Page 0 is the main clip and has the suffix "_swf", while page 2 has "_2". The "mp3" type has
  // no such exception: its page 0 is "_0".
  if (type == "swf") return lib() + "lib/" + folder + "/swf/" + id + (page == 0 ? "_swf" : "_" + std::to_string(page)) + kArt;
  if (type == "mp3") return lib() + "lib/" + folder + "/mp3/" + id + "_" + std::to_string(page) + ".mp3";
  // This type ignores the page and comes from the fixed path instead of Url_lib.
  if (type == "sm") return "/appapk/lib/" + folder + "/swf/" + id + "_sm" + kArt;
  return "";
}

}  // namespace

// ---- used by the screens ----------------------------------------------------------------------

void util::sysExit() {
  GlobalData::EventOBJ->dispatchEvent(UIEvent(UIEvent::MEXIT));
  CoreHooks::call(CoreHooks::openLogin);
}

// The unnamed target is ignored. An empty address does nothing, and a page that can't be opened is
// only logged.
void util::GoToWebURL(const std::string& url, const std::string&) {
  if (url.empty()) return;
  if (!rt::Opener::openUrl(url)) std::fprintf(stderr, "web page not opened: %s\n", url.c_str());
}

void util::GoToWebURL(const UrlRequest& request, const std::string& target) { GoToWebURL(request.url, target); }

std::string util::getModule(const std::string& moduleName) { return "/appapk/boot/" + moduleName + kArt; }

std::string util::getAutoLocalUI(const std::string& moduleName, const std::string& RelativePath) {
  return "/appapk/" + (RelativePath.empty() ? "" : RelativePath + "/") + moduleName + kArt;
}

std::string util::randomUrl(const std::string& url) {
  if (url.empty()) throw std::invalid_argument("构造URL失败!");
  // The tag joins an existing query with "&" or starts one with "?", so "a.xml?v=1" becomes
  // "a.xml?v=1&tag=" and the time. As the number is the clock in milliseconds, the address changes
  // from one millisecond to the next.
  return url + (url.find('?') != std::string::npos ? "&tag=" : "?tag=") + rt::numberText(getRandomNum());
}

double util::getRandomNum(double val) {
  // Zero asks for the time in milliseconds and not for a random number; it also keeps zero away
  // from fmod below.
  if (val == 0) return epochMs();
  const double digits = static_cast<double>(rt::numberText(val).size());
  // The draw spans as many digits as val has when written out. For val 50 and a random value of
  // 0.5 it is floor(0.5 * 100) + 1 = 51, and 51 mod 50 gives 1. For a positive whole val the
  // result runs from 0 to val - 1.
  return std::fmod(std::floor(random01() * std::pow(10.0, digits)) + 1, val);
}

int util::randRange(int min, int max) {
  // Both ends are included: for 3 to 5 a random value of 0.5 gives floor(1.5) + 3 = 4, and values
  // just below 1 give 5.
  return static_cast<int>(std::floor(random01() * (max - min + 1))) + min;
}

void util::setGroupValue(const std::shared_ptr<rt::DisplayObjectContainer>& mc, const std::string& groupStr,
                         int selectIndex, int groupAllItem) {
  if (!mc) return;
  // Frame 1 is the selected look and frame 2 the other. An index outside the group, such as -1,
  // therefore deselects every member found, and missing members are skipped.
  for (int k = 0; k < groupAllItem; ++k)
    if (auto member = mc->getChild<rt::MovieClip>(memberName(groupStr, k, groupAllItem)))
      member->gotoAndStop(k == selectIndex ? 1 : 2);
}

int util::getGroupValue(const std::shared_ptr<rt::DisplayObjectContainer>& mc, const std::string& groupStr,
                        int groupAllItem) {
  if (!mc) return -1;
  // If several members stand on frame 1 the lowest index wins; -1 means that none does.
  for (int k = 0; k < groupAllItem; ++k) {
    auto member = mc->getChild<rt::MovieClip>(memberName(groupStr, k, groupAllItem));
    if (member && member->currentFrame() == 1) return k;
  }
  return -1;
}

int util::selectGroupRadioIndex(const std::shared_ptr<rt::MovieClip>& groupRadioMc) {
  if (!groupRadioMc) return -1;
  // The group, index and size all come from the clip's name: "sex_1_3" gives "sex", 1 and 3. The
  // split is at the first two underscores, so a group name can't contain one itself.
  const std::string& name = groupRadioMc->name();
  const auto first = name.find('_');
  const auto second = first == std::string::npos ? std::string::npos : name.find('_', first + 1);
  if (second == std::string::npos) return -1;
  const std::string group = name.substr(0, first);
  int k = -1, n = 0;
  // stoi throws on text that isn't a number or doesn't fit an int. Both parts are read before any
  // frame changes, so a bad name leaves the group as it was.
  try {
    k = std::stoi(name.substr(first + 1, second - first - 1));
    n = std::stoi(name.substr(second + 1));
  } catch (const std::exception&) {
    return -1;
  }
  groupRadioMc->gotoAndStop(1);
  // A clip without a parent has no siblings to reset, but it is still selected and its index
  // returned.
  if (auto* parent = groupRadioMc->parent()) {
    for (int i = 0; i < n; ++i) {
      if (i == k) continue;
      if (auto other = parent->getChild<rt::MovieClip>(memberName(group, i, n))) other->gotoAndStop(2);
    }
  }
  return k;
}

void util::myAddChild(const std::shared_ptr<rt::DisplayObjectContainer>& parentDO, const rt::DisplayObjectPtr& childDO,
                      int f_index) {
  if (!parentDO || !childDO) return;
  // -1 means append. Other values are clamped, so 99 in a container of three inserts at 3 and -5
  // inserts at 0.
  if (f_index != -1) parentDO->addChildAt(childDO, std::clamp(f_index, 0, parentDO->numChildren()));
  else parentDO->addChild(childDO);
}

void util::myRemoveChild(const std::shared_ptr<rt::DisplayObjectContainer>& parentDO, const rt::DisplayObjectPtr& childDO) {
  // The parent is checked first, so a child that has moved to another container stays there.
  if (parentDO && childDO && childDO->parent() == parentDO.get()) parentDO->removeChild(childDO);
}

void util::RemoveAllClip(const std::shared_ptr<rt::DisplayObjectContainer>& target, int index) {
  // index is the number of children kept at the front, and 0 empties the container. Removal stays
  // at the same position because the later children move down into it.
  if (!target || index < 0) return;
  while (target->numChildren() > index) target->removeChildAt(index);
}

rt::DisplayObjectPtr util::GetClass(const std::string& ClassName, const rt::DisplayObject* disOb) {
  // disOb is handed to the class space for the lookup, so without it nothing is created. An
  // unknown class is logged and gives null.
  if (!disOb) return nullptr;
  auto made = rt::ClassSpace::application().createFor(ClassName, disOb);
  if (!made) std::fprintf(stderr, "错误:%s\n", ("no class " + ClassName).c_str());
  return made;
}

std::any util::call(const std::string& functionName, const std::vector<std::any>& rest) {
  // A missing host and a call that throws both give an empty any, so the caller can't tell them
  // from a host that returned nothing.
  auto* host = rt::Host::current();
  if (!host) return {};
  try {
    // One further argument travels alone; none or several as one list.
    if (rest.size() == 1) return host->call(functionName, rest);
    // The arguments 1 and 2 reach the host as a single argument holding a list of two, and no
    // arguments as an empty list.
    return host->call(functionName, {std::any(rest)});
  } catch (const std::exception&) {
    return {};
  }
}

std::any util::getOSVersion() { return call("getOSVersion"); }

// ---- kept for completeness ----------------------------------------------------------------------

void util::Debug(const std::string& msg) { std::fprintf(stderr, "%s\n", msg.c_str()); }

void util::RegCallback(const std::string&, std::function<void(const std::vector<std::any>&)>) {
  // There is no host bridge to register with.
}

void util::setScreen() {
  // The flag is flipped first and the window then brought into line with it. Without a host the
  // flag stays flipped and only a message is printed.
  GlobalData::ScreenMode = !GlobalData::ScreenMode;
  if (GlobalData::Client == "client") {
    call("getWinSize", {std::any(GlobalData::ScreenMode)});
    return;
  }
  if (auto* host = rt::Host::current()) {
    // toggleFullscreen flips the window, so it is called only when the window differs from the
    // flag; otherwise it would undo a state that already matches.
    if (host->window() && host->window()->fullscreen() != GlobalData::ScreenMode) host->toggleFullscreen();
  } else {
    Debug("全屏缩放出错!");
  }
}

namespace {
// Walks the tree depth first and acts on the descendants, not on target itself.
void eachClip(const std::shared_ptr<rt::DisplayObjectContainer>& target, bool play) {
  if (!target) return;
  for (const auto& child : target->children()) {
    // A child without a name is skipped together with everything inside it.
    if (child->name().empty()) continue;
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child)) play ? clip->play() : clip->stop();
    // Tested apart from the clip cast above, because a clip can be a container too and its
    // children need the same treatment.
    if (auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child)) eachClip(box, play);
  }
}
}  // namespace

void util::stopAllClip(const std::shared_ptr<rt::DisplayObjectContainer>& target) { eachClip(target, false); }
void util::playAllClip(const std::shared_ptr<rt::DisplayObjectContainer>& target) { eachClip(target, true); }

std::string util::getClientType() {
  std::any answer = call("getClient");
  // The pointer form of any_cast gives null instead of throwing when the answer is empty or not a
  // std::string. That case and any other text end in "unknow".
  if (auto* s = std::any_cast<std::string>(&answer); s && (*s == "browser" || *s == "client")) return *s;
  return "unknow";
}

int util::getFrameIndexByLabel(const rt::MovieClip& mc, const std::string& label) {
  for (auto& [name, frame] : mc.currentLabels())
    if (name == label) return frame - 1;
  return -1;
}

std::vector<int> util::randomList(int len) {
  std::vector<int> left;
  for (int k = 0; k < len; ++k) left.push_back(k);
  // The scale has one digit more than len, which leaves enough distinct draws to reach every
  // remaining position. For len 10 it is 1000: a random value of 0.4567 gives 456, and 456 mod 10
  // picks position 6.
  const double scale = std::pow(10.0, static_cast<double>(std::to_string(len).size() + 1));
  std::vector<int> out;
  while (!left.empty()) {
    const auto at = static_cast<std::size_t>(static_cast<int64_t>(random01() * scale) % static_cast<int64_t>(left.size()));
    out.push_back(left[at]);
    // Taking the drawn value out of the pool makes the result a permutation of 0 to len - 1. A len
    // of zero or less gives an empty list.
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return out;
}

std::string util::getModuleSound(const std::string& moduleName) {
  return GlobalData::WEBHOST + "/appapk/boot/" + "mp3/" + moduleName + ".mp3";
}

std::string util::getModuleZV(const std::string& moduleName) { return "appapk/zuvmodule/" + moduleName + kArt; }

std::string util::getModuleKT(const std::string& moduleName) {
  std::string lower = moduleName;
  // Only the lookup in the version document uses lower case; the address keeps the case given. The
  // character is taken as unsigned because tolower is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string version;
  // Without a version document or a matching element the version is empty and the address ends in
  // a bare "?".
  if (GlobalData::ModuleVersion) version = GlobalData::ModuleVersion->document_element().child(lower.c_str()).text().get();
  const std::string address = "appapk/module/" + moduleName + kArt + "?" + version;
  Debug(address);
  return address;
}

std::string util::getProduct(const std::string& product) { return GlobalData::WEBHOST + "appapk/" + product + kArt; }

rt::DisplayObjectPtr util::getHead(int User) {
  // 3 means the user described in GlobalData: their own picture if there is one, otherwise a
  // placeholder chosen by UserSex. Placeholders can be null when the start-up art didn't load.
  if (User == 3) {
    const char* placeholder = GlobalData::UserSex == 0 ? "Lib_HeadGirl" : "Lib_HeadBoy";
    if (GlobalData::UserFace && !GlobalData::UserFace->empty()) {
      auto clip = std::make_shared<rt::MovieClip>();
      clip->addChild(std::make_shared<rt::Bitmap>(std::make_shared<rt::PixelBuffer>(*GlobalData::UserFace)));
      return clip;
    }
    return StartupArt::create(placeholder);
  }
  if (User == 4) return StartupArt::create("LIB_TEACHER_female");
  if (User > 4) return StartupArt::create("LIB_TEACHER_Male");
  // Below 3 the argument is itself a sex code: 0 girl, anything else boy.
  return StartupArt::create(User == 0 ? "Lib_HeadGirl" : "Lib_HeadBoy");
}

int util::GoTo(double chengji) {
  static constexpr double kBounds[] = {0, 1, 30, 80, 150, 250, 400, 600, 900, 1300, 1800, 2400, 3100, 3900, 5000};
  // Each bound is the highest score of its level: 30 gives level 3, 31 gives 4 and 5000 gives 15.
  // Negative scores fall into level 1, and those above the table get 16.
  for (int k = 0; k < static_cast<int>(std::size(kBounds)); ++k)
    if (chengji <= kBounds[k]) return k + 1;
  return 16;
}

std::string util::ShowTime(double time) {
  // Milliseconds are cut down to hundredths, not rounded: 12345 gives 1234 and the text "12.34秒".
  const auto centis = static_cast<int64_t>(std::floor(time / 10));
  if (centis < 6000) return hundredths(centis) + "秒";
  // 6000 hundredths make a minute. 65430 ms is 6543, so rest is 543; below 1000 it has a one-digit
  // second and gets a leading zero, giving "1分05.43秒".
  const int64_t rest = centis % 6000;
  return std::to_string(centis / 6000) + "分" + (rest < 1000 ? "0" : "") + hundredths(rest) + "秒";
}

std::string util::JLBHaoPing(double hua, double ren) {
  // Returned early because ren is the divisor below.
  if (ren == 0) return "0%";
  char buf[64];
  // Equal counts give 80.0%, and the figure rises by 10 each time hua exceeds ren by another ren:
  // 30 and 20 give 80 + 10 * 10 / 20 = 85.0%.
  std::snprintf(buf, sizeof buf, "%.1f%%", 80 + 10 * (hua - ren) / ren);
  return buf;
}

void util::applyGray(const rt::DisplayObjectPtr& child) {
  if (!child) return;
  ColorMatrix matrix;
  matrix.SetSaturationMatrix(0);
  const auto flat = matrix.GetFlatArray();
  rt::ColorMatrixFilter filter;
  // The copy stops at the shorter of the two arrays, so neither is read or written past its end.
  for (std::size_t k = 0; k < filter.matrix.size() && k < flat.size(); ++k) filter.matrix[k] = flat[k];
  child->setFilters({filter});
}

// _type picks both the folder and the kind of file, and an unknown value gives an empty address.
// Type 3 is the same address as ZiCiOne with index 0.
std::string util::Zi(const std::string& ziID, int _type) {
  switch (_type) {
    case 0: return lib() + "lib/zi/bihua/" + ziID + kArt;
    case 1: return lib() + "lib/zi/swf/" + ziID + kArt;
    case 2: return lib() + "lib/zi/mp3/" + ziID + ".mp3";
    case 3: return lib() + "lib/ci/mp3/" + ziID + "_0.mp3";
    case 4: return lib() + "lib/ju/mp3/" + ziID + ".mp3";
    case 5: return lib() + "lib/zi/swf1/" + ziID + kArt;
    default: return "";
  }
}

std::string util::PinYin(const std::string& str) { return lib() + "lib/pinyin/mp3/" + str + ".mp3"; }
std::string util::JuLeBuLRC(const std::string& aid) { return lib() + "lib/julebu/lrc/" + aid + ".lrc"; }
std::string util::JuLeBuLinDu(const std::string& aid, int idx) {
  return lib() + "lib/julebu/mp3/" + aid + "_" + std::to_string(idx) + ".mp3";
}
std::string util::ZiCiOne(const std::string& ziID, int f_index) {
  return lib() + "lib/ci/mp3/" + ziID + "_" + std::to_string(f_index) + ".mp3";
}
std::vector<std::string> util::ZiCi(const std::string& ziID, int CiCount) {
  std::vector<std::string> out;
  // Indexes start at 0, so a count of 3 gives the files ending in _0, _1 and _2; a count of zero
  // or less gives an empty list.
  for (int k = 0; k < CiCount; ++k) out.push_back(ZiCiOne(ziID, k));
  return out;
}
std::string util::Card(const std::string& card) { return lib() + "lib/Card/" + card + kArt; }

std::string util::MiYu(const std::string& ID, const std::string& _type) {
  // The sound is borrowed from another folder and is the same address as JuLeBuLinDu with index 2.
  if (_type == "mp3") return lib() + "lib/julebu/mp3/" + ID + "_2.mp3";
  if (_type == "swf") return lib() + "lib/miyu/" + ID + kArt;
  return "";
}

std::string util::TangShi(const std::string& ID, const std::string& _type) {
  if (_type == "swf") return "/appapk/lib/tangshi/swf/" + ID + "_swf" + kArt;
  if (_type == "sm") return "/appapk/lib/tangshi/swf/" + ID + "_zuv" + kArt;
  if (_type == "ding") return "/appapk/lib/tangshi/mp3/ding.mp3";
  // The same address as JuLeBuLRC, taken from Url_lib although the clips and sounds here use the
  // fixed path.
  if (_type == "lrc") return lib() + "lib/julebu/lrc/" + ID + ".lrc";
  if (_type == "ad") return lib() + "appmsg/" + ID;
  // Any other type becomes part of a sound's name, so type "2" gives ID_2.mp3 and a mistyped one
  // still gives an address, not an empty text.
  return "/appapk/lib/tangshi/mp3/" + ID + "_" + _type + ".mp3";
}

std::string util::SW(const std::string& ID) { return "/appapk/lib/shiwu/swf/" + ID + kArt; }

std::string util::ShiWu(const std::string& Group, const std::string& IDX, const std::string& _Type) {
  if (_Type == "mp3") return "/appapk/lib/shiwu/mp3/" + Group + "_" + IDX + ".mp3";
  if (_Type == "swf") return "/appapk/lib/shiwu/swf/" + Group + "_" + IDX + kArt;
  // This type is found by IDX alone; Group plays no part.
  if (_Type == "ad") return lib() + "appmsg/" + IDX;
  return "";
}

std::string util::ErGe(const std::string& ID, const std::string& _type) {
  if (_type == "swf") return lib() + "lib/erge/swf/" + ID + "_swf" + kArt;
  if (_type == "lrc") return lib() + "lib/erge/mp3/" + ID + ".lrc";
  if (_type == "sm") return "/appapk/lib/erge/swf/" + ID + "_sm" + kArt;
  // This one sound is shared and doesn't depend on ID. It lies in the tangshi folder but is
  // reached through Url_lib, unlike the one TangShi returns.
  if (_type == "ding") return lib() + "lib/tangshi/mp3/ding.mp3";
  // As in TangShi, an unlisted type is taken as the suffix of a sound file.
  return lib() + "lib/erge/mp3/" + ID + "_" + _type + ".mp3";
}

// The three functions from here on differ only in the folder passed on, so a change to pagedFolder
// reaches all of them.
std::string util::GuoXue(const std::string& ID, const std::string& _type, int PAGEIDX) {
  return pagedFolder("guoxue", ID, _type, PAGEIDX);
}
std::string util::ChengYu(const std::string& ID, const std::string& _type, int PAGEIDX) {
  return pagedFolder("chengyu", ID, _type, PAGEIDX);
}
std::string util::KeXue(const std::string& ID, const std::string& _type, int PAGEIDX) {
  return pagedFolder("kexue", ID, _type, PAGEIDX);
}

std::string util::ShengHuo(const std::string& ID, const std::string& _type) {
  if (_type == "swf") return lib() + "lib/shenghuo/swf/" + ID + "_swf" + kArt;
  if (_type == "sm") return "/appapk/lib/shenghuo/swf/" + ID + "_sm" + kArt;
  // There is no sound type here: "mp3" gives an empty address like any unknown type.
  return "";
}
