#pragma once
// The practice-room hub: six activities over the course map. Each activity is made with the hub's
// clip beneath it, so it takes the hub off while it shows and puts it back when it exits; the hub
// stays alive meanwhile and comes back without loading again. It keeps no score and hears nothing
// from the activities.
#include <memory>
#include <string>

#include "com/core/AbstractGUI.hpp"

class OperationModuleUI : public AbstractGUI {
 public:
  explicit OperationModuleUI(std::shared_ptr<rt::DisplayObject> lastUI);
  ~OperationModuleUI() override;

  // The activity opened last (it may have closed since).
  const std::shared_ptr<AbstractGUI>& activity() const { return _newModule; }

  // Shown by "guilv_btn" while this build has no number-pattern worksheet.
  static constexpr const char* kNumberPatternPending = "找规律练习正在准备中，先玩玩别的吧！";

 protected:
  void AbstractAdd() override;
  void AbstractControl() override;

 private:
  void onClick(rt::Event& e);
};
