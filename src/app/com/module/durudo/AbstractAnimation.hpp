#pragma once
// Base of the animation stages (a course's opening and closing animation, the intro titles).
// The art holds `animation_mc` (plays from frame 1 when shown), `stop_mc` (pause toggle: frame 1
// playing, 2 paused) and `next_btn` (skip). Skipping or reaching the last frame completes the
// stage with its loader released and a snapshot left in its place; "0x0008" carries no data.
// A subclass only queues its art as "@swf" in AbstractAdd.
#include <memory>

#include "com/core/AbstractIndeGUI.hpp"

class AbstractAnimation : public AbstractIndeGUI {
 public:
  AbstractAnimation();
  ~AbstractAnimation() override;

  bool isPaused() const;

 protected:
  void AbstractIndeControl() final;
  void modExit(rt::Event& e) override;

 private:
  void onStopClick(rt::Event& e);
  void onNextClick(rt::Event& e);
  void finish();

  std::shared_ptr<rt::MovieClip> animation_;
  std::shared_ptr<rt::MovieClip> stop_;
  bool finished_ = false;
};
