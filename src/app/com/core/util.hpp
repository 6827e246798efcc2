#pragma once
// Static helpers of the start-up screens: the logout, web pages, art and content addresses, radio
// groups drawn as clips (frame 1 = selected), random numbers, safe child handling, class lookup and
// the bridge to an embedding host. Not the maths screens' Util.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "com/data/UrlRequest.hpp"
#include "com/utility/Util.hpp"
#include "rt/display/display_object.hpp"
#include "rt/display/movie_clip.hpp"

struct util {
  util() = delete;

  // ---- used by the screens ------------------------------------------------------------------
  // Broadcasts "0x0002" on GlobalData.EventOBJ, then opens a fresh login screen with its form
  // (CoreHooks::openLogin).
  static void sysExit();
  // Opens a web page outside the application; an empty address does nothing.
  static void GoToWebURL(const std::string& url, const std::string& target = "_blank");
  static void GoToWebURL(const UrlRequest& request, const std::string& target = "_blank");
  // "/appapk/boot/<name>.art".
  static std::string getModule(const std::string& moduleName);
  // "/appapk/" [+ RelativePath + "/"] + name + ".art".
  static std::string getAutoLocalUI(const std::string& moduleName, const std::string& RelativePath = "");
  // Appends "?tag=" or "&tag=" and the epoch milliseconds; throws "构造URL失败!" for "".
  static std::string randomUrl(const std::string& url);
  static double getRandomNum(double val = 0);
  static int randRange(int min, int max);
  static void setGroupValue(const std::shared_ptr<rt::DisplayObjectContainer>& mc, const std::string& groupStr,
                            int selectIndex, int groupAllItem);
  static int getGroupValue(const std::shared_ptr<rt::DisplayObjectContainer>& mc, const std::string& groupStr,
                           int groupAllItem);
  static int selectGroupRadioIndex(const std::shared_ptr<rt::MovieClip>& groupRadioMc);
  static void myAddChild(const std::shared_ptr<rt::DisplayObjectContainer>& parentDO, const rt::DisplayObjectPtr& childDO,
                         int f_index = -1);
  static void myRemoveChild(const std::shared_ptr<rt::DisplayObjectContainer>& parentDO, const rt::DisplayObjectPtr& childDO);
  static void ClipRemove(const std::shared_ptr<rt::DisplayObjectContainer>& parentDO, const rt::DisplayObjectPtr& childDO) {
    myRemoveChild(parentDO, childDO);
  }
  static void RemoveAllClip(const std::shared_ptr<rt::DisplayObjectContainer>& target, int index = 0);
  // A new instance of the class in the art that made disOb; none when disOb is none or it is missing.
  static rt::DisplayObjectPtr GetClass(const std::string& ClassName, const rt::DisplayObject* disOb = nullptr);
  // A call into the embedding host; none without a bridge or on error.
  static std::any call(const std::string& functionName, const std::vector<std::any>& rest = {});
  static std::any getOSVersion();

  // ---- kept for completeness: nothing in the application calls these -------------------------
  static void Debug(const std::string& msg);
  static void RegCallback(const std::string& CallName, std::function<void(const std::vector<std::any>&)> CallBack);
  static void setScreen();
  static void stopAllClip(const std::shared_ptr<rt::DisplayObjectContainer>& target);
  static void playAllClip(const std::shared_ptr<rt::DisplayObjectContainer>& target);
  static bool testAudio() { return true; }
  static bool testRecord() { return true; }
  static std::string getClientType();
  // Frame counted from 0 of the first label of that name, or -1.
  static int getFrameIndexByLabel(const rt::MovieClip& mc, const std::string& label);
  static double getRandom(double max, double min = 0, bool integer = true) { return Util::getRandom(max, min, integer); }
  static double getNum(double n, unsigned count, bool s = false) { return Util::getNum(n, count, s); }
  static double getDigit(unsigned n) { return Util::getDigit(n); }
  template <class T>
  static int randomArray(std::vector<T>& list, const T* sourceItem = nullptr) { return Util::randomArray(list, sourceItem); }
  static std::vector<int> randomList(int len);
  static std::string getModuleSound(const std::string& moduleName);
  static std::string getModuleZV(const std::string& moduleName);
  static std::string getModuleKT(const std::string& moduleName);
  static std::string getProduct(const std::string& product);
  static rt::DisplayObjectPtr getHead(int User = 3);
  static int GoTo(double chengji);
  static std::string ShowTime(double time);
  static std::string JLBHaoPing(double hua, double ren);
  static void applyGray(const rt::DisplayObjectPtr& child);
  static std::string Zi(const std::string& ziID, int _type);
  static std::string PinYin(const std::string& str);
  static std::string JuLeBuLRC(const std::string& aid);
  static std::string JuLeBuLinDu(const std::string& aid, int idx = 0);
  static std::string ZiCiOne(const std::string& ziID, int f_index);
  static std::vector<std::string> ZiCi(const std::string& ziID, int CiCount);
  static std::string Card(const std::string& card);
  static std::string MiYu(const std::string& ID, const std::string& _type);
  static std::string TangShi(const std::string& ID, const std::string& _type);
  static std::string SW(const std::string& ID);
  static std::string ShiWu(const std::string& Group, const std::string& IDX, const std::string& _Type);
  static std::string ErGe(const std::string& ID, const std::string& _type);
  static std::string GuoXue(const std::string& ID, const std::string& _type, int PAGEIDX = 0);
  static std::string ChengYu(const std::string& ID, const std::string& _type, int PAGEIDX = 0);
  static std::string KeXue(const std::string& ID, const std::string& _type, int PAGEIDX = 0);
  static std::string ShengHuo(const std::string& ID, const std::string& _type);
};
