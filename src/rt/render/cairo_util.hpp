#pragma once
// Small cairo helpers shared by the renderer's files. Internal: only rt's own sources include cairo.
#include <cairo.h>

#include <cstdint>
#include <memory>

#include "rt/core/pixels.hpp"
#include "rt/display/geometry.hpp"

namespace rt::render_detail {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// A cairo surface drawing straight into the buffer's pixels (same format, packed rows).
inline SurfacePtr wrapBuffer(PixelBuffer& buffer) {
  return SurfacePtr(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(buffer.pixels.data()),
                                                        CAIRO_FORMAT_ARGB32, buffer.width, buffer.height,
                                                        buffer.width * 4));
}

// Read-only use as a source: cairo never writes to a surface it only paints from.
inline SurfacePtr wrapSource(const PixelBuffer& buffer) {
  return wrapBuffer(const_cast<PixelBuffer&>(buffer));
}

inline cairo_matrix_t toCairo(const Matrix& m) {
  cairo_matrix_t out;
  cairo_matrix_init(&out, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return out;
}

// A transform cairo can work with: a singular one would put the context into an error state.
inline bool drawable(const Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty) && std::abs(m.determinant()) > 1e-12;
}

inline void setMatrix(cairo_t* cr, const Matrix& m) {
  cairo_matrix_t cm = toCairo(m);
  cairo_set_matrix(cr, &cm);
}

inline void setSourceRgb(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

// Pixel rectangle covering a device-space rectangle (outwards to whole pixels).
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  Rect toRect() const { return {double(x), double(y), double(width), double(height)}; }
};

inline PixelRect pixelCover(const Rect& r) {
  if (r.isEmpty()) return {};
  const int l = static_cast<int>(std::floor(r.x)), t = static_cast<int>(std::floor(r.y));
  const int rr = static_cast<int>(std::ceil(r.right())), b = static_cast<int>(std::ceil(r.bottom()));
  return {l, t, rr - l, b - t};
}

inline Rect outset(const Rect& r, double dx, double dy) {
  if (r.isEmpty()) return r;
  return {r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy};
}

}  // namespace rt::render_detail
