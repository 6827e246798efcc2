#pragma once
// Filters a display object may carry. The renderer applies them; the tree only stores them.
#include <array>
#include <cstdint>
#include <variant>
#include <vector>

namespace rt {

struct GlowFilter {
  uint32_t color = 0xFF0000;
  double alpha = 1;
  double blurX = 6, blurY = 6;
  double strength = 2;
  bool inner = false, knockout = false;
  bool operator==(const GlowFilter&) const = default;
};

// 4x5 colour matrix applied to unpremultiplied RGBA (offsets in 0..255), row major.
struct ColorMatrixFilter {
  std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  bool operator==(const ColorMatrixFilter&) const = default;
};

struct BlurFilter {
  double blurX = 4, blurY = 4;
  bool operator==(const BlurFilter&) const = default;
};

using Filter = std::variant<GlowFilter, ColorMatrixFilter, BlurFilter>;

}  // namespace rt
