#pragma once
// Scaling a display object to a box, keeping its proportions and never enlarging it.
#include "rt/display/display_object.hpp"

struct PictureUtil {
  PictureUtil() = delete;
  // fitInside: the whole object fits into w x h; otherwise it covers w x h in its smaller
  // proportion. Sets the scale on both axes and returns it.
  static double adaptSizeByKeepingScale(rt::DisplayObject& object, double w, double h, bool fitInside = false) {
    const double rx = object.width() / w, ry = object.height() / h;
    double r = fitInside ? std::max(rx, ry) : std::min(rx, ry);
    if (r < 1) r = 1;
    const double scale = object.scaleX() / r;
    object.setScaleX(scale);
    object.setScaleY(scale);
    return scale;
  }
};

struct DepthUtil {
  DepthUtil() = delete;
  // The index at which an added child goes on top.
  static int getHighestChildIdx(const rt::DisplayObjectContainer& container) { return container.numChildren(); }
};
