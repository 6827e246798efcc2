#pragma once
// A template start-up screen: loads one art bundle below "/appapk/", shows its main clip (or a named
// class of it) on its parent and closes on "BtnClose". It is held open from Init until Clear. No
// screen of the application derives from it yet.
#include <memory>
#include <string>

#include "com/core/GUI.hpp"

class BaseGui : public GUI {
 public:
  explicit BaseGui(std::shared_ptr<rt::DisplayObjectContainer> parent = nullptr);

  void Init();
  void ShowUI();
  void EventClick(rt::Event& event);
  // "done/total" into the art's text field txtPro.
  void setProgress(int done, int total);
  void UIYC();
  void UIHF(rt::Event& event);
  void Clear() override;

  // Whether the window tracker stacks this window.
  bool AutoWin = true;
  // The qualified name the window stack tests for "com.module".
  virtual std::string qualifiedClassName() const { return "com.core.BaseGui"; }

 protected:
  virtual void LibInitAdd() {}
  virtual void LibInitShow() {}

  std::string modulePath;
  std::string moduleFileName;
  std::string moduleClassName;
  std::string mCacheName;
  bool mExit = false;

 private:
  std::string artAddress() const;
};
