/*
 * Gathers stateless helpers for number formatting, random draws, display work and calls to the
 * host. They keep no data of their own: settings, stage and shared objects come from GlobalData,
 * and random values from the current loop. The host helpers build on one another,
 * changeDisplayState asking getClientType, which asks call. Most display helpers check their
 * pointers first and do nothing, or return null, when one is missing.
 */
#include "com/utility/Util.hpp"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "com/component/ToolTip.hpp"
#include "com/data/GlobalData.hpp"
#include "com/utility/SoundUnit.hpp"
#include "rt/art/class_space.hpp"
#include "rt/audio/sound_system.hpp"
#include "rt/core/number_text.hpp"
#include "rt/display/display_object.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/stage.hpp"
#include "rt/host/host.hpp"
#include "rt/host/opener.hpp"
#include "rt/net/queue_loader.hpp"
#include "rt/render/offscreen.hpp"

namespace {

// Pads to two digits but never cuts, so 7 gives "07" and 100 stays "100".
std::string twoDigits(int64_t part) {
  return part < 10 ? "0" + std::to_string(part) : std::to_string(part);
}

}  // namespace

// 3725 seconds give 3725 % 60 = 5, 62 % 60 = 2 and 3725 / 3600 = 1, so the text is "01:02:05".
std::string Util::timeConversion(int64_t time_s) {
  const int64_t seconds = time_s % 60;
  const int64_t minutes = (time_s / 60) % 60;
  const int64_t hours = time_s / 3600;
  return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
}

// Halves go up for negative values too: -2.5 gives -2, where std::round would give -3.
double Util::roundHalfUp(double x) { return std::floor(x + 0.5); }

double Util::getNum(double n, unsigned count, bool s) {
  if (!std::isfinite(n)) return n;
  const double f = std::pow(10.0, static_cast<double>(count));
  // Cutting works on the real value (no 32-bit integer in between, which would wrap large n).
  const double value = (s ? roundHalfUp(n * f) : std::trunc(n * f)) / f;
  // Past this check n * f was finite, so whole digits and decimals together number at most 309,
  // and sign and point still fit in the 400 characters below.
  if (!std::isfinite(value)) return value;
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, static_cast<int>(count));
  if (res.ec != std::errc()) return value;
  double parsed = value;
  std::from_chars(buf, res.ptr, parsed);
  return parsed == 0 ? 0.0 : parsed;  // no "-0" for a value cut to zero
}

// Works on the text of the number rather than on its binary value, which would show many more
// decimals for something like 0.1.
int Util::getWS(double num) {
  const std::string text = rt::numberText(num);
  const size_t point = text.find('.');
  const size_t e = text.find('e');
  if (e == std::string::npos)
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  // Exponent form (below 1e-6 or from 1e21): the decimals the plain form would have.
  const int mantissaDecimals = point == std::string::npos ? 0 : static_cast<int>(e - point - 1);
  // 1.5e-7 has one mantissa decimal and exponent -7, so 1 + 7 = 8 decimals, as in 0.00000015. A
  // large positive exponent would go below zero and is held at 0.
  const int exponent = std::stoi(text.substr(e + 1));
  return std::max(0, mantissaDecimals - exponent);
}

// For n = 3, p is 100 and a draw r gives floor(900r + 100): 100 at r = 0 and 999 just below r = 1.
double Util::getDigit(unsigned n) {
  const double p = std::pow(10.0, static_cast<double>(n) - 1.0);
  return std::floor(rt::Loop::current().random() * 9 * p + p);
}

// With max 3 and min 0, draws below 1/6 give 0, below 1/2 give 1, below 5/6 give 2 and the rest 3.
// randomArray relies on getRandom(k) staying within 0 to k, which are the valid insert positions
// for its k-th element.
double Util::getRandom(double max, double min, bool integer) {
  const double hi = std::trunc(max);
  const double lo = std::trunc(min);
  const double value = rt::Loop::current().random() * (hi - lo) + lo;
  return integer ? roundHalfUp(value) : value;
}

// ---- callbacks, display and host ----------------------------------------------------------------

bool Util::openUrl(const std::string& url, const std::string&) { return rt::Opener::openUrl(url); }

// Each side falls back by itself, so a missing height does not discard a width that is set.
std::shared_ptr<rt::Bitmap> Util::photos(const rt::DisplayObject& obj) {
  const int w = GlobalData::stageWidth > 0 ? static_cast<int>(GlobalData::stageWidth) : 1280;
  const int h = GlobalData::stageHeight > 0 ? static_cast<int>(GlobalData::stageHeight) : 800;
  auto picture = std::make_shared<const rt::PixelBuffer>(rt::snapshot(obj, w, h));
  return rt::make<rt::Bitmap>(picture);
}

std::any Util::call(const std::string& functionName, const std::vector<std::any>& args) {
  auto* host = rt::Host::current();
  if (!host) return {};
  return host->call(functionName, args);
}

// The pointer form of any_cast yields null for an empty answer or another type, so a missing
// bridge and an unexpected reply both end in UNKNOW without an exception.
std::string Util::getClientType() {
  std::any answer = call("getClient");
  if (auto* text = std::any_cast<std::string>(&answer))
    if (*text == ClientType::BROWSER || *text == ClientType::CLIENT) return *text;
  return ClientType::UNKNOW;
}

// The flag flips first and the display then follows it. In the client the bridge is told the new
// value; otherwise the window is toggled only when it differs from the flag, so a window already
// in the wanted state is not switched away from it.
void Util::changeDisplayState() {
  GlobalData::ScreenMode = !GlobalData::ScreenMode;
  if (getClientType() == ClientType::CLIENT) {
    call("getWinSize", {std::any(GlobalData::ScreenMode)});
  } else if (auto* host = rt::Host::current(); host && host->window()) {
    if (host->window()->fullscreen() != GlobalData::ScreenMode) host->toggleFullscreen();
  }
  getFocusStage();
}

int Util::getFrameFromLable(const rt::MovieClip& mc, const std::string& labelName) {
  for (const auto& [label, frame] : mc.currentLabels())
    if (label == labelName) return frame;
  return -1;
}

void Util::setFocusObject(rt::InteractiveObject* obj) {
  if (GlobalData::mainStage) GlobalData::mainStage->setFocus(obj);
}

void Util::getFocusStage() {
  if (GlobalData::mainStage) GlobalData::mainStage->setFocus(nullptr);
}

void Util::stopAllSound() { rt::SoundSystem::stopAll(); }

void Util::closedMainSceneSound() {
  if (GlobalData::mainSceneBtnSound) GlobalData::mainSceneBtnSound->stop();
}

void Util::clearGlobalBitmap() {
  // A reference to the global itself, so the reset below empties GlobalData::backgroundBitmap. A
  // snapshot shown under another parent is left alone.
  auto& snap = GlobalData::backgroundBitmap;
  if (snap && GlobalData::mainUI && snap->parent() == GlobalData::mainUI.get()) {
    GlobalData::mainUI->removeChild(snap.get());
    snap.reset();
  }
}

std::shared_ptr<ToolTip> Util::createToolTip(const std::shared_ptr<rt::DisplayObject>& obj, const std::string& title,
                                             const std::optional<std::string>& content,
                                             const std::optional<rt::TextFormat>& tf,
                                             const std::optional<rt::TextFormat>& cf,
                                             const std::optional<std::array<uint32_t, 2>>& boxColors) {
  auto format = [](uint32_t color) {
    rt::TextFormat f;
    f.font = "SimSun";
    f.size = 17;
    f.color = color;
    return f;
  };
  auto tip = rt::make<ToolTip>();
  tip->titleFormat(tf.value_or(format(0xFF0000)));
  tip->contentFormat(cf.value_or(format(0x1051E7)));
  tip->hook(true);
  tip->autoSize(true);
  tip->align("right");
  const auto colors = boxColors.value_or(std::array<uint32_t, 2>{0xFFFFFF, 0xE4F44F});
  tip->colors(colors[0], colors[1]);
  // Shown last, once formats, hook, alignment and colours are all set.
  tip->show(obj, title, content);
  return tip;
}

void Util::pauseAllLoaders() { rt::net::QueueLoader::pauseAll(); }

// Walks the path down the XML tree, one part per level, and joins the "ver" values it meets. For
// {"img", "1.png"} with ver 3 on img and 7 on A_1_PNG the result is "?37". If a deeper node is
// missing, the versions found above it still count.
std::string Util::getVer(const std::vector<std::string>& parts, std::size_t index, pugi::xml_node node) {
  if (index >= parts.size() || !node) return "";
  std::string name = parts[index];
  // Only the last part is a file name, so only there does the extension become a suffix: "bg.mp3"
  // turns into "bg_MP3".
  if (index + 1 == parts.size()) {
    if (auto point = name.rfind('.'); point != std::string::npos) {
      std::string ext = name.substr(point + 1);
      // The unsigned char parameter matters: toupper is undefined for negative char values.
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      name = name.substr(0, point) + "_" + ext;
    }
  }
  // An XML element name cannot begin with a digit, so such names carry a prefix in the tree.
  if (!name.empty() && name[0] >= '0' && name[0] <= '9') name = "A_" + name;
  pugi::xml_node child = node.child(name.c_str());
  if (!child) return "";
  std::string result = child.attribute("ver").value() + getVer(parts, index + 1, child);
  // The question mark is added at the outermost level alone, so the recursion does not repeat it.
  return index == 0 && !result.empty() ? "?" + result : result;
}

void Util::myAddChild(const std::shared_ptr<rt::DisplayObjectContainer>& parent,
                      const std::shared_ptr<rt::DisplayObject>& child, int index) {
  if (!parent || !child) return;
  if (index == -1) parent->addChild(child);
  else parent->addChildAt(child, index);
}

void Util::myRemoveChild(const std::shared_ptr<rt::DisplayObjectContainer>& parent,
                         const std::shared_ptr<rt::DisplayObject>& child) {
  if (!parent || !child || child->parent() != parent.get()) return;
  parent->removeChild(child);
}

std::shared_ptr<rt::DisplayObject> Util::getHead(int User) {
  auto head = [](const char* name) { return rt::ClassSpace::application().create(name); };
  if (User == 3) {
    if (!GlobalData::UserFace) return head(GlobalData::userSex == 0 ? "Lib_HeadGirl" : "Lib_HeadBoy");
    auto clip = rt::make<rt::MovieClip>();
    // The picture goes into a buffer made for this bitmap, so replacing UserFace later leaves an
    // avatar already handed out unchanged.
    clip->addChild(rt::make<rt::Bitmap>(std::make_shared<const rt::PixelBuffer>(*GlobalData::UserFace)));
    return clip;
  }
  return head(User == 0 ? "Lib_HeadGirl" : "Lib_HeadBoy");
}

std::shared_ptr<rt::DisplayObject> Util::getClass(const std::string& className, const rt::DisplayObject* disOb) {
  if (!disOb) return nullptr;
  auto made = rt::ClassSpace::application().createFor(className, disOb);
  // An unknown name is logged and still returned as null, so callers must check the result.
  if (!made) std::fprintf(stderr, "getclass 出错: %s\n", className.c_str());
  return made;
}
