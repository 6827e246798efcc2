/*
 * Answers the hit test by passing both objects and the threshold unchanged to rt::pixelsOverlap.
 */
#include "com/module/durudo/util/HitTestAdapter.hpp"

#include "rt/render/offscreen.hpp"

bool HitTestAdapter::hitTest(const rt::DisplayObject& first, const rt::DisplayObject& second, int alphaThreshold) {
  return rt::pixelsOverlap(first, second, alphaThreshold);
}
