// Drawing elements of the art sources: rectangles, circles, ellipses, stars, polygons, lines and
// paths with a compact d-like syntax, each with a fill (solid or gradient) and an outline.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "artsrc/source_internal.hpp"

namespace artsrc::source {
namespace {

using K = GraphicsOp::Kind;

// Values land in v from index 0 in list order, and what they mean depends on the kind, so callers
// must keep to that kind's order. The list must not be longer than v; the longest one here is
// RoundRect with six. Colour, alpha and stops are set by the caller afterwards.
GraphicsOp op(K kind, std::initializer_list<double> v = {}) {
  GraphicsOp o;
  o.kind = kind;
  int i = 0;
  for (double x : v) o.v[i++] = x;
  return o;
}

// Top-left corner and size in the element's own coordinates; a gradient is spread across it.
struct Box {
  double x, y, w, h;
};

// The fill of an element: fill="#..." with fillAlpha, or a <linear>/<radial> child across its box.
void beginFill(pugi::xml_node n, const Box& box, std::vector<GraphicsOp>& ops) {
  // The first gradient child wins and the function returns, so a fill attribute or a second
  // gradient beside it has no effect. Other child elements are skipped.
  for (auto g : n.children()) {
    const bool radial = std::strcmp(g.name(), "radial") == 0;
    if (!radial && std::strcmp(g.name(), "linear") != 0) continue;
    // The angle is written in degrees and stored in radians: the default 90 becomes about 1.571.
    GraphicsOp o = op(radial ? K::RadialGradient : K::LinearGradient,
                      {box.x, box.y, box.w, box.h, number(g, "angle", 90) * M_PI / 180.0});
    for (auto s : g.children("stop")) {
      // color() gives no value both for a missing attribute and for "none", so either one is an
      // error in a stop.
      const auto c = color(s, "color");
      if (!c) throw SourceError(s, "gradient stop without a color");
      // Offsets are written as 0 to 1 and stored as 0 to 255, so at="0.5" becomes 127.5. The clamp
      // pins values outside the range to the nearest end instead of rejecting them.
      o.stops.push_back({std::clamp(number(s, "at", 0), 0.0, 1.0) * 255.0, *c, number(s, "alpha", 1)});
    }
    if (o.stops.size() < 2) throw SourceError(g, "a gradient needs at least two stops");
    if (o.stops.size() > 16) throw SourceError(g, "a gradient takes at most 16 stops");
    ops.push_back(std::move(o));
    return;
  }
  // With neither a gradient nor a fill colour nothing is emitted, and the shape is left with its
  // outline only.
  if (auto c = color(n, "fill")) {
    GraphicsOp o = op(K::Fill);
    o.color = *c;
    // fillAlpha takes precedence, then opacity, then fully opaque.
    o.alpha = number(n, "fillAlpha", number(n, "opacity", 1));
    ops.push_back(o);
  }
}

// Always emits an op, even without a line attribute: the thickness then stays at -1, the marker
// for no outline, so a style set by an earlier element cannot carry over to this one.
void lineStyle(pugi::xml_node n, std::vector<GraphicsOp>& ops) {
  GraphicsOp o = op(K::LineStyle, {-1});
  if (auto c = color(n, "line")) {
    o.v[0] = number(n, "thickness", 1);
    o.color = *c;
    o.alpha = number(n, "lineAlpha", 1);
  }
  ops.push_back(o);
}

// Cubic Bezier as two quadratics (midpoint split): close enough for hand-made art.
void cubicTo(std::vector<GraphicsOp>& ops, double x0, double y0, double c1x, double c1y, double c2x, double c2y,
             double x, double y) {
  // Repeated midpoints (de Casteljau) split the cubic at its halfway point m; the halves are P0,
  // a, ab, m and m, bc, c, P3. On one axis, 0 1 2 3 gives a = 0.5, ab = 1, m = 1.5, and the first
  // control point is (3 * 1.5 - 0 - 1.5) / 4 = 0.75.
  auto mid = [](double a, double b) { return (a + b) / 2; };
  const double ax = mid(x0, c1x), ay = mid(y0, c1y), bx = mid(c1x, c2x), by = mid(c1y, c2y);
  const double cx = mid(c2x, x), cy = mid(c2y, y);
  const double abx = mid(ax, bx), aby = mid(ay, by), bcx = mid(bx, cx), bcy = mid(by, cy);
  const double mx = mid(abx, bcx), my = mid(aby, bcy);
  // Each half's quadratic control point: (3 (P1 + P2) - (P0 + P3)) / 4 of that half.
  ops.push_back(op(K::CurveTo, {(3 * (ax + abx) - x0 - mx) / 4, (3 * (ay + aby) - y0 - my) / 4, mx, my}));
  // The end point is passed through unchanged, so rounding in the split never shifts the start of
  // the next segment.
  ops.push_back(op(K::CurveTo, {(3 * (bcx + cx) - mx - x) / 4, (3 * (bcy + cy) - my - y) / 4, x, y}));
}

// Each pass handles one command with one set of operands. A number where a letter could stand
// repeats the previous command, so "M0 0 10 0 10 10Z" yields a move, two lines and a closing line.
// An empty string adds no ops.
void parsePath(pugi::xml_node n, const char* d, std::vector<GraphicsOp>& ops) {
  const char* p = d;
  char cmd = 0;
  // cx, cy is the current point; sx, sy is where the subpath began, which Z returns to.
  double cx = 0, cy = 0, sx = 0, sy = 0;
  auto skip = [&] {
    while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
  };
  auto num = [&]() {
    skip();
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    // Quotes at most 12 characters from the failing spot, to keep the message short.
    if (end == p) throw SourceError(n, std::string("path: number expected at \"") + std::string(p).substr(0, 12) + "\"");
    p = end;
    return v;
  };
  for (;;) {
    skip();
    if (!*p) break;
    if (std::isalpha(static_cast<unsigned char>(*p))) cmd = *p++;
    else if (!cmd) throw SourceError(n, "path must start with a command");
    const bool rel = std::islower(static_cast<unsigned char>(cmd));
    // Fixed before any operand is read, so all points of a relative curve count from the segment's
    // start, not from its previous point. A leading "m" counts from 0,0 and so acts as absolute.
    const double ox = rel ? cx : 0, oy = rel ? cy : 0;
    switch (std::toupper(static_cast<unsigned char>(cmd))) {
      case 'M': {
        cx = ox + num();
        cy = oy + num();
        sx = cx;
        sy = cy;
        ops.push_back(op(K::MoveTo, {cx, cy}));
        // Case is kept: "m10 10 5 0" moves to 10,10 and then draws to 15,10.
        cmd = rel ? 'l' : 'L';  // further pairs are line segments
        break;
      }
      case 'L': cx = ox + num(); cy = oy + num(); ops.push_back(op(K::LineTo, {cx, cy})); break;
      case 'H': cx = ox + num(); ops.push_back(op(K::LineTo, {cx, cy})); break;
      case 'V': cy = oy + num(); ops.push_back(op(K::LineTo, {cx, cy})); break;
      case 'Q': {
        const double qx = ox + num(), qy = oy + num();
        cx = ox + num();
        cy = oy + num();
        ops.push_back(op(K::CurveTo, {qx, qy, cx, cy}));
        break;
      }
      case 'C': {
        const double ax = ox + num(), ay = oy + num(), bx = ox + num(), by = oy + num();
        const double x = ox + num(), y = oy + num();
        cubicTo(ops, cx, cy, ax, ay, bx, by, x, y);
        cx = x;
        cy = y;
        break;
      }
      case 'Z':
        // Closing is an explicit line back to the start, and the current point moves with it, so a
        // relative command after Z counts from there.
        ops.push_back(op(K::LineTo, {sx, sy}));
        cx = sx;
        cy = sy;
        // Z reads no operands, so repeating it on a stray number would never advance p and the
        // loop would not end. Clearing cmd turns that number into an error.
        cmd = 0;
        break;
      default: throw SourceError(n, std::string("path: unknown command '") + cmd + "'");
    }
  }
}

// Repeats the first point at the end so that the outline is closed as well as the fill.
void polygon(const std::vector<std::pair<double, double>>& pts, std::vector<GraphicsOp>& ops) {
  if (pts.empty()) return;
  ops.push_back(op(K::MoveTo, {pts[0].first, pts[0].second}));
  for (std::size_t i = 1; i < pts.size(); ++i) ops.push_back(op(K::LineTo, {pts[i].first, pts[i].second}));
  ops.push_back(op(K::LineTo, {pts[0].first, pts[0].second}));
}

}  // namespace

// The fallback covers only a missing attribute; one that is present but malformed throws. Trailing
// spaces are accepted, while "12px", "inf" and "nan" are not.
double number(pugi::xml_node n, const char* attr, double fallback) {
  auto a = n.attribute(attr);
  if (!a) return fallback;
  const char* s = a.value();
  char* end = nullptr;
  const double v = std::strtod(s, &end);
  while (end && std::isspace(static_cast<unsigned char>(*end))) ++end;
  if (end == s || (end && *end) || !std::isfinite(v))
    throw SourceError(n, std::string("attribute ") + attr + ": not a number: \"" + s + "\"");
  return v;
}

// Checks presence only: zero and negative values pass. The 0 handed to number() is never used, as
// the attribute is known to exist.
double requiredNumber(pugi::xml_node n, const char* attr) {
  if (!n.attribute(attr)) throw SourceError(n, std::string("<") + n.name() + "> needs " + attr);
  return number(n, attr, 0);
}

// Matching is case-sensitive, so "True" throws, as does an empty value.
bool boolean(pugi::xml_node n, const char* attr, bool fallback) {
  auto a = n.attribute(attr);
  if (!a) return fallback;
  const std::string v = a.value();
  if (v == "true" || v == "1" || v == "yes") return true;
  if (v == "false" || v == "0" || v == "no") return false;
  throw SourceError(n, std::string("attribute ") + attr + ": true or false expected");
}

// Accepts a lower-case name, or three or six hex digits after # or 0x. Text with neither prefix
// leaves hex empty and fails the length check.
std::uint32_t parseColor(pugi::xml_node n, const std::string& t) {
  static const std::map<std::string, std::uint32_t> names = {
      {"white", 0xFFFFFF}, {"black", 0x000000}, {"red", 0xE53935}, {"green", 0x43A047}, {"blue", 0x1E88E5},
      {"yellow", 0xFDD835}, {"orange", 0xFB8C00}, {"purple", 0x8E24AA}, {"pink", 0xF06292}, {"brown", 0x8D6E63},
      {"gray", 0x9E9E9E}, {"grey", 0x9E9E9E}};
  if (auto it = names.find(t); it != names.end()) return it->second;
  std::string hex;
  if (t.size() > 1 && t[0] == '#') hex = t.substr(1);
  else if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) hex = t.substr(2);
  // Each digit is doubled: "#1af" becomes 11aaff.
  if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
  if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    throw SourceError(n, "not a colour: \"" + t + "\"");
  // The checks above leave exactly six hex digits, so stoul cannot throw and the value fits in 24
  // bits.
  return static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
}

// Callers must test the optional and not the number, since black is 0. A malformed colour throws
// instead of counting as absent.
std::optional<std::uint32_t> color(pugi::xml_node n, const char* attr) {
  auto a = n.attribute(attr);
  if (!a || std::strcmp(a.value(), "none") == 0) return std::nullopt;
  return parseColor(n, a.value());
}

// Keep this list in step with the branches of drawElement: a name found only here would draw no
// shape and raise no error.
bool isDrawing(const char* e) {
  for (const char* d : {"rect", "roundrect", "circle", "ellipse", "path", "polygon", "star", "line"})
    if (std::strcmp(e, d) == 0) return true;
  return false;
}

// The order of ops matters: outline style, fill, shape, then EndFill, so that both styles are in
// force when the shape is drawn. An error can be thrown midway, leaving ops partly extended.
void drawElement(pugi::xml_node n, std::vector<GraphicsOp>& ops) {
  const std::string e = n.name();
  lineStyle(n, ops);
  if (e == "rect" || e == "roundrect") {
    const Box b{number(n, "x", 0), number(n, "y", 0), requiredNumber(n, "w"), requiredNumber(n, "h")};
    beginFill(n, b, ops);
    const double r = number(n, "radius", e == "roundrect" ? 12 : 0);
    // RoundRect takes corner width and height, hence twice the radius: the default 12 of a
    // roundrect is passed as 24. A roundrect with radius="0" becomes a plain Rect.
    if (r > 0) ops.push_back(op(K::RoundRect, {b.x, b.y, b.w, b.h, 2 * r, 2 * r}));
    else ops.push_back(op(K::Rect, {b.x, b.y, b.w, b.h}));
  } else if (e == "circle") {
    const double x = number(n, "x", 0), y = number(n, "y", 0), r = requiredNumber(n, "r");
    beginFill(n, {x - r, y - r, 2 * r, 2 * r}, ops);
    ops.push_back(op(K::Circle, {x, y, r}));
  } else if (e == "ellipse") {
    const double x = number(n, "x", 0), y = number(n, "y", 0), rx = requiredNumber(n, "rx"), ry = requiredNumber(n, "ry");
    beginFill(n, {x - rx, y - ry, 2 * rx, 2 * ry}, ops);
    // Ellipse takes its bounding box, unlike Circle, which takes centre and radius.
    ops.push_back(op(K::Ellipse, {x - rx, y - ry, 2 * rx, 2 * ry}));
  } else if (e == "star") {
    const double x = number(n, "x", 0), y = number(n, "y", 0), r = requiredNumber(n, "r");
    const double inner = number(n, "inner", r * 0.45);
    // Fractions are cut off, so 5.9 gives a five-pointed star.
    const int points = static_cast<int>(number(n, "points", 5));
    if (points < 2 || points > 64) throw SourceError(n, "star points out of range");
    beginFill(n, {x - r, y - r, 2 * r, 2 * r}, ops);
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < points * 2; ++i) {
      // Outer and inner corners alternate, starting with an outer one at -90 degrees. Five points
      // make ten corners 36 degrees apart; at the origin with r = 10 the first is 0,-10 and the
      // inner ones lie 4.5 out by default.
      const double a = -M_PI / 2 + i * M_PI / points, rr = (i % 2) ? inner : r;
      pts.emplace_back(x + rr * std::cos(a), y + rr * std::sin(a));
    }
    polygon(pts, ops);
  } else if (e == "polygon") {
    std::vector<double> v;
    const char* p = n.attribute("points").value();
    for (;;) {
      while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
      if (!*p) break;
      char* end = nullptr;
      v.push_back(std::strtod(p, &end));
      if (end == p) throw SourceError(n, "polygon points: numbers expected");
      p = end;
    }
    // Also catches a missing points attribute, which reads as an empty string, and guarantees that
    // v[0] and v[1] exist below.
    if (v.size() < 6 || v.size() % 2) throw SourceError(n, "polygon needs at least three x,y pairs");
    std::vector<std::pair<double, double>> pts;
    // The bounding box serves as the gradient box: "0,0 10,0 10,5" gives 0, 0, 10, 5.
    double minX = v[0], minY = v[1], maxX = v[0], maxY = v[1];
    for (std::size_t i = 0; i < v.size(); i += 2) {
      pts.emplace_back(v[i], v[i + 1]);
      minX = std::min(minX, v[i]), maxX = std::max(maxX, v[i]);
      minY = std::min(minY, v[i + 1]), maxY = std::max(maxY, v[i + 1]);
    }
    beginFill(n, {minX, minY, maxX - minX, maxY - minY}, ops);
    polygon(pts, ops);
  } else if (e == "line") {
    // A line never calls beginFill, so a fill attribute or gradient child on it is ignored.
    ops.push_back(op(K::MoveTo, {number(n, "x1", 0), number(n, "y1", 0)}));
    ops.push_back(op(K::LineTo, {number(n, "x2", 0), number(n, "y2", 0)}));
  } else if (e == "path") {
    // The gradient box of a path: given as box="x y w h", else a 100 x 100 box at the origin.
    Box b{0, 0, 100, 100};
    if (auto box = n.attribute("box")) {
      // The numbers must be separated by white space: with commas, sscanf stops after the first
      // one and the box is rejected.
      if (std::sscanf(box.value(), "%lf %lf %lf %lf", &b.x, &b.y, &b.w, &b.h) != 4)
        throw SourceError(n, "box: four numbers expected");
    }
    beginFill(n, b, ops);
    parsePath(n, n.attribute("d").value(), ops);
  }
  ops.push_back(op(K::EndFill));
}

// An unknown name yields no value instead of an error, leaving the caller to decide; matching is
// exact and case-sensitive.
std::optional<ButtonStyle> buttonStyle(const std::string& name) {
  static const std::map<std::string, ButtonStyle> styles = {
      {"green", {0x66BB6A, 0x2E7D32, 0xFFFFFF}},  {"blue", {0x42A5F5, 0x1565C0, 0xFFFFFF}},
      {"orange", {0xFFA726, 0xE65100, 0xFFFFFF}}, {"red", {0xEF5350, 0xB71C1C, 0xFFFFFF}},
      {"purple", {0xAB47BC, 0x6A1B9A, 0xFFFFFF}}, {"yellow", {0xFFEE58, 0xF9A825, 0x5D4037}},
      {"white", {0xFFFFFF, 0x90A4AE, 0x37474F}}};
  auto it = styles.find(name);
  if (it == styles.end()) return std::nullopt;
  return it->second;
}

}  // namespace artsrc::source
