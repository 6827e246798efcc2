#pragma once
// The child's ranks in the three practices of the day's course, from getPracticeRank: "第n名",
// or "10000名以后" above 10000. A practice the reply leaves out keeps the art's text.
// "close_btn" closes it and reports "btn_close".
#include "com/module/durudo/taskModule/StageOverUI.hpp"

class MyRank_ui : public StageOverUI {
 public:
  static constexpr const char* BTN_CLOSE = "btn_close";
  MyRank_ui();

  static std::string rankText(const std::string& rank);

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;

 private:
  void onClick(rt::Event& e);
};
