#pragma once
// Planning a partial redraw: the changed rectangles become a few whole-pixel areas.
#include <optional>
#include <vector>

#include "rt/display/geometry.hpp"

namespace rt {

struct RedrawLimits {
  int maxAreas = 12;               // more separate areas than this: one bounding area instead
  double maxScreenFraction = 0.5;  // more of the screen than this: redraw everything
  double mergeSlack = 4096;        // pixels of waste worth accepting to save an area
};

// Whole-pixel areas (within width x height) covering every changed rectangle, widened a pixel for
// antialiased edges and merged where they meet. An empty list: nothing to draw. nullopt: a full
// redraw is cheaper.
std::optional<std::vector<Rect>> planRedraw(const std::vector<Rect>& changed, int width, int height,
                                            const RedrawLimits& limits = {});

}  // namespace rt
