#pragma once
// Base of the panels over the frozen exam screen: loads its art (and sound), shows itself on
// top, and reports "btn_close" when its close button closes it.
#include <memory>
#include <string>

#include "com/core/AbstractIndeGUI.hpp"

class SoundUnit;
namespace rt {
class TextField;
}

class ExamPanel : public AbstractIndeGUI {
 public:
  static constexpr const char* BTN_CLOSE = "btn_close";

 protected:
  ExamPanel(std::string art, std::string artText, std::string sound = {}, std::string soundId = {});
  void AbstractAdd() override;
  void AbstractIndeControl() override;
  void modExit(rt::Event& e) override;
  virtual void fill() {}
  virtual void stopAll();
  void closeWith();
  void setText(const char* name, const std::string& text);

  std::string closeButton_ = "closed_btn";
  std::shared_ptr<SoundUnit> sound_;

 private:
  void onClick(rt::Event& e);
  std::string art_, artText_, soundUrl_, soundId_;
};
