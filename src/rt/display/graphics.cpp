/*
 * Records vector drawing as a list of path items, each with one fill and one line style, and
 * answers bounds and hit queries on it. Style calls only store pending values; the next drawing
 * command opens a new item with them, starting at the current pen position. Queries do not read
 * the curves directly: they go through a cached flattening of each item into polylines, so bounds
 * and hit tests agree on the same geometry. Drawing calls with non-finite coordinates are dropped
 * whole, which keeps such values out of the paths they build.
 */
#include "rt/display/graphics.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {
namespace {

bool finite(double v) { return std::isfinite(v); }

// Quadratic curves become this many lines: plenty for hit tests at screen sizes.
constexpr int kCurveSteps = 12;

double distanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // Projects the point onto the line and clamps to the segment's ends: for (15, 0) against (0,
  // 0)..(10, 0), t is 1.5, becomes 1, and the distance is 5. A zero-length segment uses t = 0, the
  // distance to its single point.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Even-odd crossing count over every polyline of one fill, each closed implicitly.
bool insideEvenOdd(const std::vector<Graphics::Polyline>& lines, Point p) {
  bool inside = false;
  for (auto& line : lines) {
    const auto& pts = line.points;
    const size_t n = pts.size();
    if (n < 3) continue;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const Point a = pts[i], b = pts[j];
      // Treating a vertex exactly at p.y as not above it makes a corner shared by two edges count
      // correctly, and skips horizontal edges, which would divide by zero below.
      if ((a.y > p.y) != (b.y > p.y)) {
        const double xCross = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        // The flag runs on across polylines, so nested outlines make holes: at (5, 5), a square
        // 0..10 toggles it to inside and an inner square 3..7 toggles it back.
        if (p.x < xCross) inside = !inside;
      }
    }
  }
  return inside;
}

}  // namespace

void Graphics::clear() {
  items_.clear();
  pendingFill_ = {};
  pendingLine_ = {};
  styleChanged_ = true;
  pen_ = {};
  changed();
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
  // A negative thickness means no line; zero still counts as a line, which bounds and hitTest
  // treat as one unit wide.
  if (!finite(thickness)) thickness = -1;
  pendingLine_ = {thickness, color & 0xFFFFFF, finite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0};
  styleChanged_ = true;
}

void Graphics::beginFill(uint32_t color, double alpha) {
  Fill f;
  f.kind = Fill::Kind::Solid;
  f.color = color & 0xFFFFFF;
  f.alpha = finite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
  pendingFill_ = std::move(f);
  styleChanged_ = true;
}

void Graphics::beginGradientFill(bool radial, std::vector<GradientStop> stops, double boxX, double boxY, double boxW,
                                 double boxH, double rotation) {
  // Rejected input leaves the pending fill as it was, so later shapes keep using the earlier one.
  if (!finite(boxX) || !finite(boxY) || !finite(boxW) || !finite(boxH) || !finite(rotation)) return;
  for (auto& s : stops) {
    s.ratio = finite(s.ratio) ? std::clamp(s.ratio, 0.0, 255.0) : 0;
    s.alpha = finite(s.alpha) ? std::clamp(s.alpha, 0.0, 1.0) : 1;
    s.color &= 0xFFFFFF;
  }
  Fill f;
  f.kind = radial ? Fill::Kind::Radial : Fill::Kind::Linear;
  f.stops = std::move(stops);
  // The gradient square spans -819.2..819.2; the box maps it onto (x, y, w, h), turned about its centre.
  const double sx = boxW / 1638.4, sy = boxH / 1638.4;
  const double cs = std::cos(rotation), sn = std::sin(rotation);
  // The rotation is in radians, unlike Matrix::compose, and acts inside the square before the box
  // stretches it. Unturned, with boxX 0 and boxW 100, the square's left edge -819.2 maps to -50 +
  // 50 = 0.
  f.matrix = {cs * sx, sn * sy, -sn * sx, cs * sy, boxX + boxW / 2, boxY + boxH / 2};
  pendingFill_ = std::move(f);
  styleChanged_ = true;
}

void Graphics::beginBitmapFill(std::shared_ptr<const PixelBuffer> bitmap, Matrix m, bool repeat, bool smooth) {
  Fill f;
  // A null or empty picture leaves the default fill, the same state endFill sets.
  if (bitmap && !bitmap->empty()) {
    f.kind = Fill::Kind::Bitmap;
    f.bitmap = std::move(bitmap);
    f.matrix = m;
    f.repeat = repeat;
    f.smooth = smooth;
  }
  pendingFill_ = std::move(f);
  styleChanged_ = true;
}

void Graphics::endFill() {
  pendingFill_ = {};
  styleChanged_ = true;
}

PathItem& Graphics::current() {
  // Several style calls in a row open just one item. After lineTo(10, 0), a new lineStyle and
  // lineTo(10, 10), the second item begins with a MoveTo to (10, 0), so the stroke carries on
  // without a gap.
  if (styleChanged_ || items_.empty()) {
    items_.push_back({pendingFill_, pendingLine_, {}});
    items_.back().commands.push_back({PathCommand::Op::MoveTo, pen_.x, pen_.y});
    styleChanged_ = false;
  }
  return items_.back();
}

void Graphics::push(PathCommand::Op op, double x, double y, double cx, double cy) {
  // The command goes in before the pen moves, because current() may need the old pen position as
  // the new item's start. Close leaves the pen where it is.
  current().commands.push_back({op, x, y, cx, cy});
  if (op != PathCommand::Op::Close) pen_ = {x, y};
}

void Graphics::moveTo(double x, double y) {
  if (!finite(x) || !finite(y)) return;
  push(PathCommand::Op::MoveTo, x, y);
  changed();
}

void Graphics::lineTo(double x, double y) {
  if (!finite(x) || !finite(y)) return;
  push(PathCommand::Op::LineTo, x, y);
  changed();
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
  if (!finite(cx) || !finite(cy) || !finite(x) || !finite(y)) return;
  // The end point comes first in push and the control point last, the reverse of this method's own
  // parameters.
  push(PathCommand::Op::CurveTo, x, y, cx, cy);
  changed();
}

void Graphics::drawRect(double x, double y, double w, double h) {
  if (!finite(x) || !finite(y) || !finite(w) || !finite(h)) return;
  push(PathCommand::Op::MoveTo, x, y);
  push(PathCommand::Op::LineTo, x + w, y);
  push(PathCommand::Op::LineTo, x + w, y + h);
  push(PathCommand::Op::LineTo, x, y + h);
  // The explicit line back to the start draws the fourth side and returns the pen to the corner;
  // Close then marks the outline as closed.
  push(PathCommand::Op::LineTo, x, y);
  push(PathCommand::Op::Close, x, y);
  changed();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH) {
  if (!finite(x) || !finite(y) || !finite(w) || !finite(h) || !finite(ellipseW)) return;
  if (!finite(ellipseH) || ellipseH < 0) ellipseH = ellipseW;
  // The ellipse sizes are full diameters, and each radius is capped at half the side so that
  // opposite corners cannot overlap: a 100 by 20 box with ellipse 40 gets rx 20 and ry 10.
  const double rx = std::min(std::abs(ellipseW) / 2, std::abs(w) / 2);
  const double ry = std::min(std::abs(ellipseH) / 2, std::abs(h) / 2);
  if (rx <= 0 || ry <= 0) return drawRect(x, y, w, h);
  const double r = x + w, b = y + h;
  // Each corner is a quarter of an ellipse drawn as two 45-degree quadratic arcs, as drawEllipse does.
  const double step = M_PI / 4, out = 1 / std::cos(step / 2);
  // Adds one corner clockwise on screen from the angle `from`; the pen must already stand at that
  // angle, since each curve starts from the previous end point.
  auto quarter = [&](double cx, double cy, double from) {
    for (int i = 1; i <= 2; ++i) {
      const double a = from + i * step, m = a - step / 2;
      push(PathCommand::Op::CurveTo, cx + rx * std::cos(a), cy + ry * std::sin(a), cx + rx * out * std::cos(m),
           cy + ry * out * std::sin(m));
    }
  };
  push(PathCommand::Op::MoveTo, x + rx, y);
  push(PathCommand::Op::LineTo, r - rx, y);
  quarter(r - rx, y + ry, -M_PI / 2);
  push(PathCommand::Op::LineTo, r, b - ry);
  quarter(r - rx, b - ry, 0);
  push(PathCommand::Op::LineTo, x + rx, b);
  quarter(x + rx, b - ry, M_PI / 2);
  push(PathCommand::Op::LineTo, x, y + ry);
  quarter(x + rx, y + ry, M_PI);
  push(PathCommand::Op::Close, x + rx, y);
  changed();
}

// Non-finite input needs no check here: it makes the box non-finite too, and drawEllipse drops it.
void Graphics::drawCircle(double x, double y, double r) { drawEllipse(x - r, y - r, 2 * r, 2 * r); }

void Graphics::drawEllipse(double x, double y, double w, double h) {
  if (!finite(x) || !finite(y) || !finite(w) || !finite(h)) return;
  // Eight quadratic arcs of 45 degrees; each control point lies on the bisector, 1/cos(22.5) out.
  const double cx = x + w / 2, cy = y + h / 2, rx = w / 2, ry = h / 2;
  const double step = M_PI / 4, out = 1 / std::cos(step / 2);
  push(PathCommand::Op::MoveTo, cx + rx, cy);
  for (int i = 1; i <= 8; ++i) {
    const double a = i * step, m = a - step / 2;
    push(PathCommand::Op::CurveTo, cx + rx * std::cos(a), cy + ry * std::sin(a), cx + rx * out * std::cos(m),
         cy + ry * out * std::sin(m));
  }
  push(PathCommand::Op::Close, cx + rx, cy);
  changed();
}

const std::vector<Graphics::Polyline>& Graphics::flattened(size_t item) const {
  static const std::vector<Polyline> kNone;
  if (item >= items_.size()) return kNone;
  // Flattening is done for all items at once and kept until the counts differ. The returned
  // reference points into this cache, so it should not be held across further drawing.
  if (flat_.size() != items_.size()) {
    flat_.assign(items_.size(), {});
    for (size_t i = 0; i < items_.size(); ++i) {
      auto& lines = flat_[i];
      Point at;
      for (auto& c : items_[i].commands) {
        switch (c.op) {
          case PathCommand::Op::MoveTo:
            // A MoveTo with nothing drawn after it leaves a lone point, such as the one current()
            // adds before an explicit moveTo. Dropping it keeps stray pen positions out of the
            // bounds.
            if (!lines.empty() && lines.back().points.size() < 2) lines.pop_back();
            lines.push_back({{{c.x, c.y}}, false});
            break;
          case PathCommand::Op::LineTo:
            if (lines.empty()) lines.push_back({{at}, false});
            lines.back().points.push_back({c.x, c.y});
            break;
          case PathCommand::Op::CurveTo: {
            if (lines.empty()) lines.push_back({{at}, false});
            // Starts at 1 because the curve's start is already in the polyline; the last step has
            // t = 1 and lands exactly on the end point.
            for (int s = 1; s <= kCurveSteps; ++s) {
              const double t = static_cast<double>(s) / kCurveSteps, u = 1 - t;
              lines.back().points.push_back({u * u * at.x + 2 * u * t * c.cx + t * t * c.x,
                                             u * u * at.y + 2 * u * t * c.cy + t * t * c.y});
            }
            break;
          }
          case PathCommand::Op::Close:
            if (!lines.empty()) lines.back().closed = true;
            break;
        }
        if (c.op != PathCommand::Op::Close) at = {c.x, c.y};
      }
      if (!lines.empty() && lines.back().points.size() < 2) lines.pop_back();
    }
  }
  return flat_[item];
}

Rect Graphics::bounds() const {
  double l = std::numeric_limits<double>::infinity(), t = l, r = -l, b = -l;
  for (size_t i = 0; i < items_.size(); ++i) {
    const auto& item = items_[i];
    const bool filled = item.fill.kind != Fill::Kind::None;
    const bool stroked = item.line.thickness >= 0;
    if (!filled && !stroked) continue;
    // Strokes reach half their thickness to each side, with a minimum width of 1: a 0, 0, 10, 10
    // square with a line of 4 has bounds -2, -2, 14, 14.
    const double pad = stroked ? std::max(item.line.thickness, 1.0) / 2 : 0;
    for (auto& line : flattened(i))
      for (auto& p : line.points) {
        l = std::min(l, p.x - pad);
        t = std::min(t, p.y - pad);
        r = std::max(r, p.x + pad);
        b = std::max(b, p.y + pad);
      }
  }
  // The limits are still infinite when no item had visible geometry, and the default rectangle is
  // returned.
  if (r < l || b < t) return {};
  return {l, t, r - l, b - t};
}

bool Graphics::hitTest(Point p) const {
  if (!finite(p.x) || !finite(p.y)) return false;
  for (size_t i = items_.size(); i-- > 0;) {
    const auto& item = items_[i];
    const auto& lines = flattened(i);
    // Only the presence of a fill matters, not its alpha, so a fully transparent fill still
    // catches the point.
    if (item.fill.kind != Fill::Kind::None && insideEvenOdd(lines, p)) return true;
    if (item.line.thickness >= 0) {
      const double half = std::max(item.line.thickness, 1.0) / 2;
      for (auto& line : lines) {
        const auto& pts = line.points;
        for (size_t k = 1; k < pts.size(); ++k)
          if (distanceToSegment(p, pts[k - 1], pts[k]) <= half) return true;
        // The closing edge is tested separately because the polyline does not repeat its first
        // point for it; an open path gets no such edge, though its fill is still closed
        // implicitly.
        if (line.closed && pts.size() > 2 && distanceToSegment(p, pts.back(), pts.front()) <= half) return true;
      }
    }
  }
  return false;
}

}  // namespace rt
