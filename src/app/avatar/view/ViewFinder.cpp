/*
 * Builds the crop frame from child sprites once and redraws them all whenever its size changes.
 */
#include "avatar/view/ViewFinder.hpp"

namespace {
void fill(rt::Sprite& s, double alpha, double x, double y, double w, double h) {
  s.graphics().clear();
  s.graphics().beginFill(0xFFFFFF, alpha);
  s.graphics().drawRect(x, y, w, h);
  s.graphics().endFill();
}
}  // namespace

ViewFinder::ViewFinder() {
  for (auto* part : {&_frame, &_glassA, &_glassB, &_glassC, &_glassD}) {
    *part = rt::make<rt::Sprite>();
    addChild(*part);
  }
  border_ = rt::make<rt::Shape>();
  addChild(border_);
}

void ViewFinder::updateFrame(double w, double h) {
  w_ = w;
  h_ = h;
  const double t = BORDER_THICK;
  // Nearly transparent rather than empty, so that there is a filled area for the pointer to hit.
  fill(*_frame, 0.01, 0, 0, w, h);
  // The panes above and below take in the corners, 1000 wide for a frame of 200, so the side panes
  // need only the frame's height and no two overlap.
  fill(*_glassA, 0.5, -t, -t, w + 2 * t, t);
  fill(*_glassB, 0.5, -t, h, w + 2 * t, t);
  fill(*_glassC, 0.5, -t, 0, t, h);
  fill(*_glassD, 0.5, w, 0, t, h);
  auto& g = border_->graphics();
  g.clear();
  g.lineStyle(1, 0x000000, 0.6);
  g.moveTo(0, 0);
  g.lineTo(w, 0);
  g.lineTo(w, h);
  g.lineTo(0, h);
  g.lineTo(0, 0);
}
