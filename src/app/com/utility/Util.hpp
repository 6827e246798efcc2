#pragma once
// Static helpers of the maths screens. Never instantiated.
//
// The random helpers draw from rt::Loop::current().random(); their formulas (end values of an
// integer range come up half as often as the inner ones) shape every generated question, so they
// are kept exactly as the question generators expect them.
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "rt/core/listener.hpp"
#include "rt/core/loop.hpp"

#include <array>
#include <optional>

#include "rt/text/text_format.hpp"

class ToolTip;
namespace rt {
class Bitmap;
class DisplayObject;
class DisplayObjectContainer;
class InteractiveObject;
class MovieClip;
}  // namespace rt

class Util {
 public:
  Util() = delete;

  // ---- numbers and random draws -------------------------------------------------------------

  // Clock text "hh:mm:ss" of whole seconds; hours are not wrapped (360000 -> "100:00:00").
  static std::string timeConversion(int64_t time_s);

  // n cut (or, with s, rounded half up) to `count` decimals, read back through its fixed-point
  // text so that no binary remainder survives: (1.26, 1) -> 1.2, (-1.25, 1, true) -> -1.2.
  static double getNum(double n, unsigned count, bool s = false);

  // Number of decimals of the shortest decimal form of a number: 2.5 -> 1, 3 -> 0.
  static int getWS(double num);

  // A random integer of exactly n digits, all equally likely; getDigit(0) is 0.
  static double getDigit(unsigned n);

  // random * (max - min) + min, the bounds first cut toward zero; with `integer` rounded half up,
  // so min and max each come up half as often as each value between them.
  static double getRandom(double max, double min = 0, bool integer = true);

  // Shuffles the list in place: element k of the old order is inserted at getRandom(k).
  // Returns the new index of the first element equal to *sourceItem, or -1 (none given or absent).
  template <class T>
  static int randomArray(std::vector<T>& list, const T* sourceItem = nullptr);

  // Rounds half up the way the maths screens do: floor(x + 0.5).
  static double roundHalfUp(double x);

  // ---- callbacks, display and host ------------------------------------------------------------

  // A listener that calls obj->handler(event, args...) with the bound args after the event's own.
  // Its identity includes the bound values, so booking the same delegate twice books it once.
  template <class T, class E, class... P, class... A>
  static rt::Listener delegate(T* obj, void (T::*handler)(E&, P...), A&&... args) {
    return rt::Listener::bound(obj, handler, std::forward<A>(args)...);
  }

  // Opens the address outside the application (http and https only); the window name is ignored.
  static bool openUrl(const std::string& url, const std::string& window = "_blank");

  // A stage-sized picture (GlobalData::stageWidth x stageHeight, 1280 x 800 when unset) of the
  // object over opaque white, in the object's own coordinates.
  static std::shared_ptr<rt::Bitmap> photos(const rt::DisplayObject& obj);

  // The host bridge's answer, or nothing (always nothing on the devices: there is no bridge).
  static std::any call(const std::string& functionName, const std::vector<std::any>& args = {});
  // "browser" or "client" as the bridge answers "getClient", else "unknow".
  static std::string getClientType();
  // Switches GlobalData::ScreenMode and the window between full screen and normal display.
  static void changeDisplayState();

  // Frame number (from 1) of the clip's first label of that name; -1 when there is none.
  static int getFrameFromLable(const rt::MovieClip& mc, const std::string& labelName);

  static void setFocusObject(rt::InteractiveObject* obj);
  static void getFocusStage();

  // Every playing sound, the background music included.
  static void stopAllSound();
  static void openMainSceneSound() {}
  // Stops GlobalData::mainSceneBtnSound when it is set.
  static void closedMainSceneSound();
  // Takes the background snapshot off mainUI and forgets it, when it is shown there.
  static void clearGlobalBitmap();
  // Shows a pointer tooltip on obj at once: title in red and content in blue SimSun 17 unless
  // formats are given, a hook, automatic width, aligned right, white to yellow-green box.
  static std::shared_ptr<ToolTip> createToolTip(const std::shared_ptr<rt::DisplayObject>& obj, const std::string& title,
                                                const std::optional<std::string>& content = std::nullopt,
                                                const std::optional<rt::TextFormat>& tf = std::nullopt,
                                                const std::optional<rt::TextFormat>& cf = std::nullopt,
                                                const std::optional<std::array<uint32_t, 2>>& boxColors = std::nullopt);
  // Every queued loader of the application.
  static void pauseAllLoaders();

  // Version query of a path (see the maths screens' asset versions); "" when the node knows none.
  static std::string getVer(const std::vector<std::string>& parts, std::size_t index = 0,
                            pugi::xml_node node = {});

  // Add (at index unless -1) or remove without failing on nulls or strangers.
  static void myAddChild(const std::shared_ptr<rt::DisplayObjectContainer>& parent,
                         const std::shared_ptr<rt::DisplayObject>& child, int index = -1);
  static void myRemoveChild(const std::shared_ptr<rt::DisplayObjectContainer>& parent,
                            const std::shared_ptr<rt::DisplayObject>& child);

  // The avatar clip: 3 the signed-in child (its picture, else the head of its sex), 0 the girl's
  // head, anything else the boy's.
  static std::shared_ptr<rt::DisplayObject> getHead(int User = 3);
  // A new instance of a named art class, looked up from the art `disOb` came from; none without
  // disOb or for an unknown name.
  static std::shared_ptr<rt::DisplayObject> getClass(const std::string& className,
                                                     const rt::DisplayObject* disOb = nullptr);
};

template <class T>
int Util::randomArray(std::vector<T>& list, const T* sourceItem) {
  std::vector<T> source = std::move(list);
  list.clear();
  list.reserve(source.size());
  for (std::size_t k = 0; k < source.size(); ++k) {
    auto at = static_cast<std::size_t>(getRandom(static_cast<double>(k)));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(source[k]));
  }
  if (!sourceItem) return -1;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == *sourceItem) return static_cast<int>(i);
  return -1;
}
