#pragma once
// The vector drawing API of shapes, sprites and clips: a list of commands that the renderer replays
// and that hit testing and bounds read. Coordinates are in the owner's local space.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "rt/core/pixels.hpp"
#include "rt/display/geometry.hpp"

namespace rt {

struct GradientStop {
  double ratio;    // 0..255 as the art writes it
  uint32_t color;  // 0xRRGGBB
  double alpha;    // 0..1
};

struct Fill {
  enum class Kind { None, Solid, Linear, Radial, Bitmap } kind = Kind::None;
  uint32_t color = 0;
  double alpha = 1;
  std::vector<GradientStop> stops;  // gradients
  Matrix matrix;                    // gradient box / bitmap placement: maps the unit square (-819.2..819.2) like the art tools do
  std::shared_ptr<const PixelBuffer> bitmap;
  bool repeat = false, smooth = true;
};

struct LineStyle {
  double thickness = -1;  // < 0: no line
  uint32_t color = 0;
  double alpha = 1;
};

struct PathCommand {
  enum class Op { MoveTo, LineTo, CurveTo, Close } op;
  double x = 0, y = 0;      // end point
  double cx = 0, cy = 0;    // control point (quadratic) for CurveTo
};

// One filled and/or stroked path: what lies between two fill/line style changes.
struct PathItem {
  Fill fill;
  LineStyle line;
  std::vector<PathCommand> commands;
};

class Graphics {
 public:
  explicit Graphics(std::function<void()> onChange = {}) : onChange_(std::move(onChange)) {}

  void clear();
  void lineStyle(double thickness = -1, uint32_t color = 0, double alpha = 1);
  void beginFill(uint32_t color, double alpha = 1);
  // Linear or radial gradient across the box (x, y, w, h) at rotation (radians), as createGradientBox does.
  void beginGradientFill(bool radial, std::vector<GradientStop> stops, double boxX, double boxY, double boxW,
                         double boxH, double rotation = 0);
  void beginBitmapFill(std::shared_ptr<const PixelBuffer> bitmap, Matrix m = {}, bool repeat = true, bool smooth = true);
  void endFill();
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double cx, double cy, double x, double y);  // quadratic
  void drawRect(double x, double y, double w, double h);
  void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
  void drawCircle(double x, double y, double r);
  void drawEllipse(double x, double y, double w, double h);

  const std::vector<PathItem>& items() const { return items_; }
  bool empty() const { return items_.empty(); }
  // Bounds of every fill and stroke (strokes widened by half their thickness).
  Rect bounds() const;
  // True when the point (local space) lies inside a fill of any alpha, or on a stroke. Fills use the
  // even-odd rule, as the art tools draw them: a shape drawn inside another in one fill is a hole.
  bool hitTest(Point p) const;

  // The paths of one item flattened into polylines (curves split into short lines), for hit tests,
  // bounds and anyone else who needs plain geometry.
  struct Polyline {
    std::vector<Point> points;
    bool closed = false;
  };
  const std::vector<Polyline>& flattened(size_t item) const;

 private:
  PathItem& current();
  void changed() {
    flat_.clear();
    if (onChange_) onChange_();
  }
  void push(PathCommand::Op op, double x, double y, double cx = 0, double cy = 0);
  std::vector<PathItem> items_;
  mutable std::vector<std::vector<Polyline>> flat_;  // per item, built on demand
  Point pen_;
  Fill pendingFill_;
  LineStyle pendingLine_;
  bool styleChanged_ = true;
  std::function<void()> onChange_;
};

}  // namespace rt
