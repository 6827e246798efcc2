#pragma once
// Replays a Graphics command list onto a cairo context whose matrix is the owner's local space.
#include "rt/display/graphics.hpp"
#include "rt/render/cairo_util.hpp"

namespace rt::render_detail {

// Fills and strokes every item, with `alpha` multiplied into their colours.
// maskMode: fills are painted opaque and strokes left out, as a mask's shape is only its fills.
void paintGraphics(cairo_t* cr, const Graphics& graphics, double alpha, bool maskMode = false);

// Adds the item's path to the context's current path.
void appendPath(cairo_t* cr, const std::vector<PathCommand>& commands);

// Sets the clip to the graphics' fill area when it is one filled path (the common rectangular or
// round mask); returns false when the shape needs the general alpha-mask route.
bool clipToSingleFill(cairo_t* cr, const Graphics& graphics);

}  // namespace rt::render_detail
