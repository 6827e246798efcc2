/*
 * Value types for placing and measuring what is drawn: points, rectangles kept as a corner plus a
 * size, and matrices that carry both between spaces. Operations return new values and leave their
 * operands unchanged. A rectangle without positive width and height counts as empty, so unions
 * skip it and transforms give the default rectangle.
 */
#pragma once
// Points, rectangles and 2-D affine matrices (x' = a*x + c*y + tx, y' = b*x + d*y + ty).
#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  // Left and top edges count as inside, right and bottom do not: 0, 0, 10, 10 holds (0, 0) but not
  // (10, 5).
  bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  bool intersects(const Rect& o) const {
    return !isEmpty() && !o.isEmpty() && o.x < right() && x < o.right() && o.y < bottom() && y < o.bottom();
  }
  // The smallest rectangle holding both; an empty rectangle contributes nothing.
  Rect united(const Rect& o) const {
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  Rect intersected(const Rect& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that merely touch, or miss each other, give the default rectangle rather than a
    // zero or negative size.
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  bool operator==(const Rect&) const = default;
};

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  // Scale, then rotate (degrees, clockwise on screen), then translate: a display object's transform.
  static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    const double r = rotationDeg * M_PI / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    // With scales 2 and 1 and a turn of 90 degrees, (1, 0) lands at (x, y + 2).
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this then other: (other * this)(p) = other(this(p)).
  Matrix then(const Matrix& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
  }
  double determinant() const { return a * d - b * c; }
  Matrix inverted() const {
    const double det = determinant();
    // A scale of 0 leaves nothing to invert; this matrix sends every point to (-tx, -ty) instead
    // of dividing by almost zero.
    if (std::abs(det) < 1e-12) return {0, 0, 0, 0, -tx, -ty};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
  // Bounds of a rectangle after this transform.
  Rect applyRect(const Rect& r) const {
    if (r.isEmpty()) return {};
    // All four corners are needed because a turn can make any of them the extreme: a 10 by 10
    // square at 45 degrees needs a box about 14.14 wide.
    Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}), apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) { l = std::min(l, q.x); t = std::min(t, q.y); rr = std::max(rr, q.x); bb = std::max(bb, q.y); }
    return {l, t, rr - l, bb - t};
  }
  bool operator==(const Matrix&) const = default;
};

}  // namespace rt
