/*
 * Reduces a list of changed rectangles to a few pixel-aligned areas worth redrawing. planRedraw
 * pads and clips each one, lets mergeAreas join those that are cheap to draw together, then checks
 * the outcome against the limits. It returns nullopt instead of a list when the areas cover too
 * much of the screen or an input is not finite.
 */
#include "rt/render/dirty_region.hpp"

#include <cmath>

namespace rt {
namespace {

double area(const Rect& r) { return r.isEmpty() ? 0 : r.width * r.height; }

// Grows by a pixel on each side before rounding outwards: x 10.4 with width 5 becomes 9 to 17,
// then is clipped to the screen.
Rect wholePixels(const Rect& r, const Rect& screen) {
  const double l = std::floor(r.x - 1), t = std::floor(r.y - 1);
  const double rr = std::ceil(r.right() + 1), b = std::ceil(r.bottom() + 1);
  return Rect{l, t, rr - l, b - t}.intersected(screen);
}

// Merges pairs until no pair is worth merging; a merge may make new pairs worth it, hence the loop.
void mergeAreas(std::vector<Rect>& areas, double slack) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < areas.size() && !merged; ++i)
      for (size_t j = i + 1; j < areas.size(); ++j) {
        const Rect u = areas[i].united(areas[j]);
        // Two 10x10 areas side by side have a union of 200, equal to their sum, and merge even
        // with slack 0; with a gap of 10 the union is 300 and needs a slack of 100. Overlapping
        // areas merge regardless, so no pixel is counted twice in the total.
        if (areas[i].intersects(areas[j]) || area(u) <= area(areas[i]) + area(areas[j]) + slack) {
          areas[i] = u;
          areas.erase(areas.begin() + static_cast<ptrdiff_t>(j));
          merged = true;
          break;
        }
      }
  }
}

}  // namespace

std::optional<std::vector<Rect>> planRedraw(const std::vector<Rect>& changed, int width, int height,
                                            const RedrawLimits& limits) {
  const Rect screen{0, 0, double(width), double(height)};
  std::vector<Rect> areas;
  for (const auto& r : changed) {
    if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height))) return std::nullopt;
    const Rect p = wholePixels(r, screen);
    if (!p.isEmpty()) areas.push_back(p);
  }
  mergeAreas(areas, limits.mergeSlack);
  if (static_cast<int>(areas.size()) > limits.maxAreas) {
    Rect all;
    for (const auto& a : areas) all = all.united(a);
    areas = {all};
  }
  double total = 0;
  for (const auto& a : areas) total += area(a);
  if (total > limits.maxScreenFraction * area(screen)) return std::nullopt;
  return areas;
}

}  // namespace rt
