/*
 * Draws a display object into a plain pixel buffer, and builds snapshots and a pixel-level touch
 * test on that. The drawing goes through drawInto, which wraps the buffer as a cairo surface and
 * lets a Painter fill it. pixelsOverlap tries the cheap bounds first, then compares two such
 * pictures on a shared grid.
 */
#include "rt/render/offscreen.hpp"

#include <algorithm>
#include <cmath>

#include "rt/app_config.hpp"
#include "rt/display/display.hpp"
#include "rt/render/cairo_util.hpp"
#include "rt/render/painter.hpp"

namespace rt {

using namespace render_detail;

void drawInto(PixelBuffer& target, const DisplayObject& obj, const Matrix& extra) {
  if (target.empty() || !drawable(extra)) return;
  SurfacePtr surface = wrapBuffer(target);
  {
    // The context and painter end with this block, before the flush completes the pixels.
    ContextPtr cr(cairo_create(surface.get()));
    Painter painter(cr.get(), {Rect{0, 0, double(target.width), double(target.height)}}, {});
    // Calling drawContent rather than drawObject is what leaves out the object's own transform and
    // effects.
    painter.drawContent(obj, extra, 1.0);
  }
  cairo_surface_flush(surface.get());
}

PixelBuffer drawToBuffer(const DisplayObject& obj, int width, int height, const Matrix& extra, uint32_t clearArgb) {
  PixelBuffer out(std::max(0, width), std::max(0, height), clearArgb);
  drawInto(out, obj, extra);
  return out;
}

PixelBuffer snapshot(const DisplayObject& obj) { return snapshot(obj, appConfig().stageWidth, appConfig().stageHeight); }

PixelBuffer snapshot(const DisplayObject& obj, int width, int height) {
  return drawToBuffer(obj, width, height, {}, 0xFFFFFFFF);
}

namespace {

const DisplayObject* boundsSpace(const DisplayObject& obj) {
  if (obj.stage()) return obj.stage();
  return obj.root();
}

// Negative sizes and NaN become 0, and 12.9 becomes 12.
int cut(double v) { return v > 0 ? static_cast<int>(v) : 0; }

}  // namespace

bool pixelsOverlap(const DisplayObject& a, const DisplayObject& b, int alphaThreshold) {
  if (!a.getBounds(boundsSpace(a)).intersects(b.getBounds(boundsSpace(b)))) return false;
  const PixelBuffer pa = drawToBuffer(a, cut(a.width()), cut(a.height()));
  const PixelBuffer pb = drawToBuffer(b, cut(b.width()), cut(b.height()));
  if (pa.empty() || pb.empty()) return false;
  // Both pictures on one grid: each one's top-left pixel at its object's position in its parent.
  const int ax = static_cast<int>(std::floor(a.x())), ay = static_cast<int>(std::floor(a.y()));
  const int bx = static_cast<int>(std::floor(b.x())), by = static_cast<int>(std::floor(b.y()));
  // Pictures 20 wide at 10 and 25 share columns 25 to 29. Without an overlap the loops do not run.
  const int left = std::max(ax, bx), right = std::min(ax + pa.width, bx + pb.width);
  const int top = std::max(ay, by), bottom = std::min(ay + pa.height, by + pb.height);
  // At 0 transparent pixels count too, so any shared grid point is a touch.
  const int threshold = std::clamp(alphaThreshold, 0, 255);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (PixelBuffer::alpha(pa.at(x - ax, y - ay)) >= threshold && PixelBuffer::alpha(pb.at(x - bx, y - by)) >= threshold)
        return true;
  return false;
}

}  // namespace rt
