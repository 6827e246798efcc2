#pragma once
// The course summary: the times of practices A, B and C ("秒") above three bars that grow by
// 1/100 every 40 ms to each practice's share of the total time, so together they reach 1. A time
// the service did not return (NaN) shows "--" and its bar stays empty; the shares are then taken
// over the known times. The summary loads from the local module root ("courseOver", or
// "courseOver-free" in a free replay). "myRank_btn" hides it under the practice ranks, "gift_btn"
// under the view of the course's gift, until they close; "next_btn" and "exit_btn" report "btn_intoAnimationB".
#include <array>
#include <memory>

#include "com/module/durudo/taskModule/StageOverUI.hpp"

class GiftShow_ui;
class MyRank_ui;

class CourseOver_ui : public StageOverUI {
 public:
  static constexpr const char* BTN_INTOANIMATIONB = "btn_intoAnimationB";
  CourseOver_ui(double time1, double time2, double time3);

  unsigned barSteps(unsigned k) const { return k < 3 ? steps_[k] : 0; }
  double share(unsigned k) const;
  const std::shared_ptr<MyRank_ui>& rankScreen() const { return rank_; }
  const std::shared_ptr<GiftShow_ui>& giftScreen() const { return gift_; }

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;

 private:
  void onClick(rt::Event& e);
  void onRankClosed(rt::Event& e);
  void onGiftClosed(rt::Event& e);
  bool grow();
  void place();

  std::array<double, 3> times_;
  std::array<unsigned, 3> steps_{};
  std::shared_ptr<MyRank_ui> rank_;
  std::shared_ptr<GiftShow_ui> gift_;
};
