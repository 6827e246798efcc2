#pragma once
// Text fields: background, border and the laid-out text.
#include "rt/display/text_field.hpp"
#include "rt/render/cairo_util.hpp"

namespace rt::render_detail {

// Paints the field in its own space (the context's matrix is the field's local-to-device transform).
void paintTextField(cairo_t* cr, const TextField& field, double alpha, bool maskMode);

}  // namespace rt::render_detail
