#pragma once
// The maths screens' error popup: "操作失败！" and a close button. The resource loader opens one
// for each batch whose reply check failed. It closes on its button or on the global close.
#include "com/core/AbstractIndeGUI.hpp"

class Error_ui : public AbstractIndeGUI {
 public:
  static constexpr const char* kMessage = "操作失败！";
  Error_ui() = default;

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;

 private:
  void onClick(rt::Event& e);
};
