#pragma once
// Pixel filters (glow, blur, colour matrix) applied to an object's own image surface.
#include <vector>

#include "rt/display/filters.hpp"
#include "rt/render/cairo_util.hpp"

namespace rt::render_detail {

struct FilterPadding {
  int x = 0, y = 0;
};

// How far beyond the drawn pixels the filters reach (and, the same, how far they look).
FilterPadding filterPadding(const std::vector<Filter>& filters);

// Applies the filters in order to an ARGB32 image surface, in place. Pixels outside the surface
// count as transparent, so the caller gives it the padding above around what matters.
void applyFilters(cairo_surface_t* surface, const std::vector<Filter>& filters);

}  // namespace rt::render_detail
