#pragma once
// The child's ranks in the three practices of the day's course, from getPracticeRank: "第n名",
// or "10000名以后" above 10000. A practice the reply leaves out keeps the art's text.
// "rankList1_btn".."rankList3_btn" hide it under the ranking of that practice until the ranking
// closes; "close_btn" closes it and reports "btn_close".
#include "com/module/durudo/taskModule/StageOverUI.hpp"

class RankList_ui;

class MyRank_ui : public StageOverUI {
 public:
  static constexpr const char* BTN_CLOSE = "btn_close";
  MyRank_ui();

  static std::string rankText(const std::string& rank);
  const std::shared_ptr<RankList_ui>& rankList() const { return rankList_; }

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;

 private:
  void onClick(rt::Event& e);
  void onRankListClosed(rt::Event& e);

  std::shared_ptr<RankList_ui> rankList_;
};
