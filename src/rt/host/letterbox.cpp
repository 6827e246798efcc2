/*
 * Fits the stage into a window and maps window points back with the same scale and offsets.
 */
#include "rt/host/letterbox.hpp"

#include <algorithm>

namespace rt {

Letterbox Letterbox::fit(double windowWidth, double windowHeight, double stageWidth, double stageHeight) {
  Letterbox box;
  // The negated test also turns away NaN sizes.
  if (!(windowWidth > 0 && windowHeight > 0 && stageWidth > 0 && stageHeight > 0)) {
    box.scale = 0;
    return box;
  }
  // A 400x300 stage in a 1000x600 window gets min(2.5, 2) = 2, so it is 800 wide with left at 100.
  box.scale = std::min(windowWidth / stageWidth, windowHeight / stageHeight);
  box.width = stageWidth * box.scale;
  box.height = stageHeight * box.scale;
  box.left = (windowWidth - box.width) / 2;
  box.top = 0;
  return box;
}

Letterbox::StagePoint Letterbox::toStage(double windowX, double windowY) const {
  if (scale <= 0) return {};
  StagePoint p;
  p.x = (windowX - left) / scale;
  p.y = (windowY - top) / scale;
  p.inside = windowX >= left && windowX < left + width && windowY >= top && windowY < top + height;
  return p;
}

}  // namespace rt
