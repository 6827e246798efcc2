#pragma once
// A pixel buffer: 32-bit premultiplied ARGB in native byte order (cairo's CAIRO_FORMAT_ARGB32),
// rows packed (stride = width * 4).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width * height values, row after row

  PixelBuffer() = default;
  PixelBuffer(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  bool empty() const { return width <= 0 || height <= 0; }
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  static uint8_t alpha(uint32_t p) { return static_cast<uint8_t>(p >> 24); }
};

}  // namespace rt
