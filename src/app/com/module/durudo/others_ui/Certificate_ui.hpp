#pragma once
// The award for finishing all 101 courses: the art "others_ui/certificate" of the module root;
// "close_btn" closes it and reports "btn_close".
#include "com/core/AbstractIndeGUI.hpp"

class Certificate_ui : public AbstractIndeGUI {
 public:
  static constexpr const char* BTN_CLOSE = "btn_close";
  Certificate_ui() = default;

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;

 private:
  void onClick(rt::Event& e);
};
