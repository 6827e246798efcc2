#pragma once
// The landing test of the falling-answer game: two display objects touch when, beyond their boxes
// meeting, some point is covered by a pixel of each with alpha of at least `alphaThreshold`
// (0..255; 1 takes any visible pixel). Each object is drawn in its own coordinates, its origin at
// the top-left pixel, so art meant for this test draws from (0, 0) rightwards and downwards.
#include "rt/display/display_object.hpp"

class HitTestAdapter {
 public:
  HitTestAdapter() = delete;
  static bool hitTest(const rt::DisplayObject& first, const rt::DisplayObject& second, int alphaThreshold = 1);
};
