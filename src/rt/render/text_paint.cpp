#include "rt/render/text_paint.hpp"

#include <algorithm>
#include <cmath>

#include "rt/display/stage.hpp"
#include "rt/text/text_layout.hpp"

namespace rt::render_detail {
namespace {

// An input field holding the keyboard focus of its stage shows where typing goes.
bool showsCaret(const TextField& field) {
  const Stage* stage = field.stage();
  return field.type() == TextFieldType::Input && stage && stage->focus() == &field;
}

// A steady one-pixel bar in the colour of the text before it, as tall as its line (an empty field:
// as tall as a line of its default format would be, where that line would start).
void paintCaret(cairo_t* cr, const TextField& field, double w, double h, double alpha) {
  const TextLayout& layout = field.layout();
  TextLayout::Caret caret;
  uint32_t color = field.defaultTextFormat().color;
  if (layout.charCount() > 0) {
    caret = layout.caretAt(field.caretIndex());
    color = field.getTextFormat(std::max(0, field.caretIndex() - 1)).color;
  } else {
    TextLayoutOptions options;
    options.width = std::max(0.0, w - 2 * TextField::kGutter);
    caret = TextLayout::plain(" ", field.defaultTextFormat(), options).caretAt(0);
  }
  if (caret.height <= 0) return;
  double dx = 1, dy = 0;
  cairo_device_to_user_distance(cr, &dx, &dy);
  const double lw = std::hypot(dx, dy);
  cairo_save(cr);
  if (w > 0 && h > 0) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
  }
  const double x = TextField::kGutter + caret.x + 0.5 * lw, y = TextField::kGutter + caret.y;
  cairo_set_line_width(cr, lw);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y + caret.height);
  setSourceRgb(cr, color, alpha);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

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
  if (!maskMode && showsCaret(field)) paintCaret(cr, field, w, h, alpha);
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
