#pragma once
// The message box of the start-up screens, the hub and the homework run. Each Show makes a new box
// from the art class `Lib_Dialog` (text `txt`, button row `BTN` with btnYes, btnNo, btnContinue,
// btnExit) on a parent clip; the art loads once per run and stays in CacheModule.Dialog_Cache.
//
// Answers: btnYes/btnContinue run the yes callback, close the box (reporting "Dialog_NO") and then
// report "Dialog_YES"; without a yes callback the box stays and only "Dialog_YES" goes out.
// btnNo/btnExit run the no callback and close the box. Both events carry Show's data object.
//
// The dialog is held open from Show until it closes, so callers may drop it. It is not tracked by
// the window tracker and does not hear the global close.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "com/core/GUI.hpp"
#include "rt/display/text_field.hpp"

class Dialog : public GUI {
 public:
  static constexpr const char* DialogType_YesNo = "YN";
  static constexpr const char* DialogType_ContinueNo = "NN";
  static constexpr const char* DialogType_Exit = "Exit";
  static constexpr const char* DialogType_AutoExit = "AutoExit";
  static constexpr const char* DialogType_HiddenExit = "HiddenExit";

  using Callback = std::function<void()>;
  explicit Dialog(Callback yes = {}, Callback no = {});
  ~Dialog() override;

  void Show(std::shared_ptr<rt::DisplayObjectContainer> parent, const std::string& type, const std::string& message = "",
            double fontSize = 42, std::any data = {}, bool html = false);
  void Exec(Callback yes = {}, Callback no = {});
  void SetMsg(const std::string& message, bool closeOnly = false, double fontSize = 42, bool toTop = true);
  // Closes the box without reporting anything.
  void Exit();
  // Closes the box and reports "Dialog_NO".
  void Clear() override;

  // The box on show, or none.
  const std::shared_ptr<rt::MovieClip>& box() const { return box_; }

 private:
  void ShowUI();
  void onButtonClick(rt::Event& event);
  void close(bool report);
  void removeBox();
  void layout(const std::vector<std::shared_ptr<rt::DisplayObject>>& shown);
  std::shared_ptr<rt::DisplayObject> button(const char* name) const;

  Callback yes_, no_;
  std::shared_ptr<rt::MovieClip> box_;
  std::shared_ptr<rt::DisplayObjectContainer> btnRow_;
  std::shared_ptr<rt::DisplayObjectContainer> parent_;
  bool html_ = false;
  rt::TextFormat format_;

  struct Request {
    std::shared_ptr<rt::DisplayObjectContainer> parent;
    std::string type, message;
    double fontSize = 42;
    std::any data;
    bool html = false;
  } request_;
};
