#include "rt/render/text_paint.hpp"

#include "rt/text/text_layout.hpp"

namespace rt::render_detail {

void paintTextField(cairo_t* cr, const TextField& field, double alpha, bool maskMode) {
  const double w = field.fieldWidth(), h = field.fieldHeight();
  if (field.background() && w > 0 && h > 0) {
    cairo_rectangle(cr, 0, 0, w, h);
    if (maskMode) cairo_set_source_rgba(cr, 0, 0, 0, 1);
    else setSourceRgb(cr, field.backgroundColor(), alpha);
    cairo_fill(cr);
  }
  // Text sits inside the box's gutter and never spills out of the box.
  const TextLayout& layout = field.layout();
  if (layout.charCount() > 0) {
    cairo_save(cr);
    if (w > 0 && h > 0) {
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_clip(cr);
    }
    layout.draw(cr, TextField::kGutter, TextField::kGutter, maskMode ? 1.0 : alpha);
    cairo_restore(cr);
  }
  if (field.border() && !maskMode && w > 0 && h > 0) {
    // A one-pixel frame along the inside of the box.
    double dx = 1, dy = 0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    const double lw = std::hypot(dx, dy);
    cairo_set_line_width(cr, lw);
    cairo_rectangle(cr, 0.5 * lw, 0.5 * lw, w - lw, h - lw);
    setSourceRgb(cr, field.borderColor(), alpha);
    cairo_stroke(cr);
  }
}

}  // namespace rt::render_detail
