#include "rt/render/paint_graphics.hpp"

#include <algorithm>

namespace rt::render_detail {
namespace {

// The gradient square of the art tools: gradients are defined over -819.2..819.2 and placed by the fill matrix.
constexpr double kGradientHalf = 819.2;

PatternPtr makeGradient(const Fill& fill, double alpha) {
  PatternPtr p(fill.kind == Fill::Kind::Linear
                   ? cairo_pattern_create_linear(-kGradientHalf, 0, kGradientHalf, 0)
                   : cairo_pattern_create_radial(0, 0, 0, 0, 0, kGradientHalf));
  for (const auto& s : fill.stops)
    cairo_pattern_add_color_stop_rgba(p.get(), std::clamp(s.ratio / 255.0, 0.0, 1.0), ((s.color >> 16) & 0xFF) / 255.0,
                                      ((s.color >> 8) & 0xFF) / 255.0, (s.color & 0xFF) / 255.0,
                                      s.alpha * fill.alpha * alpha);
  cairo_pattern_set_extend(p.get(), CAIRO_EXTEND_PAD);
  return p;
}

// Sets the fill's paint as the source; false when there is nothing to paint.
bool setFillSource(cairo_t* cr, const Fill& fill, double alpha) {
  switch (fill.kind) {
    case Fill::Kind::None:
      return false;
    case Fill::Kind::Solid:
      setSourceRgb(cr, fill.color, fill.alpha * alpha);
      return true;
    case Fill::Kind::Linear:
    case Fill::Kind::Radial: {
      if (fill.stops.empty()) return false;
      if (!drawable(fill.matrix)) {
        // A collapsed gradient box shows its last colour.
        const auto& s = fill.stops.back();
        setSourceRgb(cr, s.color, s.alpha * fill.alpha * alpha);
        return true;
      }
      PatternPtr p = makeGradient(fill, alpha);
      cairo_matrix_t m = toCairo(fill.matrix.inverted());
      cairo_pattern_set_matrix(p.get(), &m);
      cairo_set_source(cr, p.get());
      return true;
    }
    case Fill::Kind::Bitmap: {
      if (!fill.bitmap || fill.bitmap->empty() || !drawable(fill.matrix)) return false;
      SurfacePtr s = wrapSource(*fill.bitmap);
      PatternPtr p(cairo_pattern_create_for_surface(s.get()));
      cairo_matrix_t m = toCairo(fill.matrix.inverted());
      cairo_pattern_set_matrix(p.get(), &m);
      // Without repeat the edge pixels stretch outwards, as the art tools show it.
      cairo_pattern_set_extend(p.get(), fill.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
      cairo_pattern_set_filter(p.get(), fill.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
      cairo_set_source(cr, p.get());
      return true;
    }
  }
  return false;
}

void setLineWidth(cairo_t* cr, double thickness) {
  if (thickness > 0) {
    cairo_set_line_width(cr, thickness);
    return;
  }
  // Thickness 0 is a hairline: one device pixel whatever the scale.
  double dx = 1, dy = 0;
  cairo_device_to_user_distance(cr, &dx, &dy);
  cairo_set_line_width(cr, std::hypot(dx, dy));
}

}  // namespace

void appendPath(cairo_t* cr, const std::vector<PathCommand>& commands) {
  // Drawing starts at the origin until the first moveTo, as the drawing API does.
  double curX = 0, curY = 0;
  bool open = false;
  for (const auto& c : commands) {
    switch (c.op) {
      case PathCommand::Op::MoveTo:
        cairo_move_to(cr, c.x, c.y);
        open = true;
        break;
      case PathCommand::Op::LineTo:
        if (!open) cairo_move_to(cr, curX, curY);
        cairo_line_to(cr, c.x, c.y);
        open = true;
        break;
      case PathCommand::Op::CurveTo: {
        if (!open) cairo_move_to(cr, curX, curY);
        // Quadratic to cubic: control points two thirds of the way towards the quadratic one.
        const double c1x = curX + 2.0 / 3.0 * (c.cx - curX), c1y = curY + 2.0 / 3.0 * (c.cy - curY);
        const double c2x = c.x + 2.0 / 3.0 * (c.cx - c.x), c2y = c.y + 2.0 / 3.0 * (c.cy - c.y);
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, c.x, c.y);
        open = true;
        break;
      }
      case PathCommand::Op::Close:
        if (open) cairo_close_path(cr);
        break;
    }
    if (c.op != PathCommand::Op::Close) {
      curX = c.x;
      curY = c.y;
    }
  }
}

void paintGraphics(cairo_t* cr, const Graphics& graphics, double alpha, bool maskMode) {
  if (alpha <= 0) return;
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const auto& item : graphics.items()) {
    if (item.commands.empty()) continue;
    const bool stroke = !maskMode && item.line.thickness >= 0 && item.line.alpha > 0;
    const bool fill = item.fill.kind != Fill::Kind::None;
    if (!fill && !stroke) continue;
    cairo_new_path(cr);
    appendPath(cr, item.commands);
    if (fill) {
      if (maskMode) {
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill_preserve(cr);
      } else if (setFillSource(cr, item.fill, alpha)) {
        if (item.fill.kind == Fill::Kind::Bitmap && alpha < 1) {
          // Picture paint carries no alpha of its own: paint it faded through the path as a clip.
          cairo_save(cr);
          cairo_clip_preserve(cr);
          cairo_paint_with_alpha(cr, alpha);
          cairo_restore(cr);
        } else {
          cairo_fill_preserve(cr);
        }
      }
    }
    if (stroke) {
      setSourceRgb(cr, item.line.color, item.line.alpha * alpha);
      setLineWidth(cr, item.line.thickness);
      cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
  }
}

bool clipToSingleFill(cairo_t* cr, const Graphics& graphics) {
  const PathItem* only = nullptr;
  for (const auto& item : graphics.items()) {
    if (item.fill.kind == Fill::Kind::None || item.commands.empty()) continue;
    if (only) return false;
    only = &item;
  }
  cairo_new_path(cr);
  if (only) appendPath(cr, only->commands);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);  // no fill at all: an empty clip, the mask hides everything
  return true;
}

}  // namespace rt::render_detail
