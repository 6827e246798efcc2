#pragma once
// The crop frame: an invisible rectangle that catches the pointer, four translucent panes that
// veil the picture around it, and a thin border. width/height report the frame alone.
#include <memory>

#include "rt/display/display_object.hpp"

class ViewFinder : public rt::Sprite {
 public:
  static constexpr double BORDER_THICK = 400;
  ViewFinder();
  void updateFrame(double w, double h);
  double frameWidth() const { return w_; }
  double frameHeight() const { return h_; }
  void setFrameWidth(double w) { updateFrame(w, h_); }
  void setFrameHeight(double h) { updateFrame(w_, h); }

 private:
  std::shared_ptr<rt::Sprite> _frame, _glassA, _glassB, _glassC, _glassD;
  std::shared_ptr<rt::Shape> border_;
  double w_ = 0, h_ = 0;
};
