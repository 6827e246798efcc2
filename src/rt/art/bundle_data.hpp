#pragma once
// The plain description of an art bundle: what the compiler writes and the reader gives back.
// Symbols refer to other symbols by index, and only to earlier ones, so there are no cycles.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/art/bytes.hpp"
#include "rt/display/filters.hpp"
#include "rt/display/geometry.hpp"
#include "rt/display/graphics.hpp"
#include "rt/display/text_field.hpp"
#include "rt/display/timeline.hpp"
#include "rt/text/text_format.hpp"

namespace rt::art {

// Bundle files end in "." + this (addresses like "/<package>/boot/login.art").
inline constexpr const char* kBundleExtension = "art";

// Whether a path ends in "." + kBundleExtension, in any letter case (callers strip queries first).
inline bool hasBundleExtension(std::string_view path) {
  constexpr std::string_view ext = kBundleExtension;
  if (path.size() < ext.size() + 1 || path[path.size() - ext.size() - 1] != '.') return false;
  for (std::size_t i = 0; i < ext.size(); ++i) {
    char c = path[path.size() - ext.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != ext[i]) return false;
  }
  return true;
}

enum class SymbolKind : std::uint8_t { Clip = 1, Shape = 2, Text = 3, Button = 4, Bitmap = 5 };
const char* toString(SymbolKind k);

// One call of the Graphics API; the operands depend on the kind.
struct GraphicsOp {
  enum class Kind : std::uint8_t {
    LineStyle = 1,      // v[0] thickness, color, alpha
    Fill,               // color, alpha
    LinearGradient,     // stops, v[0..4] box x, y, w, h, rotation (radians)
    RadialGradient,     // same
    BitmapFill,         // picture, v[0..5] matrix a b c d tx ty, repeat, smooth
    EndFill,
    MoveTo,             // v[0] x, v[1] y
    LineTo,             // v[0] x, v[1] y
    CurveTo,            // v[0] cx, v[1] cy, v[2] x, v[3] y (quadratic)
    Rect,               // v[0..3] x y w h
    RoundRect,          // v[0..5] x y w h ellipseW ellipseH
    Circle,             // v[0..2] x y r
    Ellipse,            // v[0..3] x y w h
  };
  Kind kind = Kind::EndFill;
  std::array<double, 6> v{};
  std::uint32_t color = 0;
  double alpha = 1;
  std::vector<GradientStop> stops;
  std::uint32_t picture = 0;
  bool repeat = false, smooth = true;
};

struct TextDef {
  std::string text;
  bool html = false;  // text is the small HTML subset of TextField::setHtmlText
  TextFormat format;
  TextFieldType type = TextFieldType::Dynamic;
  bool password = false, multiline = false, wordWrap = false, selectable = true;
  TextAutoSize autoSize = TextAutoSize::None;
  int maxChars = 0;
  std::string restrict;
  bool border = false, background = false;
  std::uint32_t borderColor = 0x000000, backgroundColor = 0xFFFFFF;
  double width = 100, height = 100;
};

struct PlacementDef {
  std::uint32_t key = 0;
  std::uint32_t symbol = 0;  // index of an earlier symbol
  std::string name;
  Matrix matrix;
  double alpha = 1;
  bool visible = true;
  std::vector<Filter> filters;
  std::optional<std::uint32_t> maskKey;
};

struct FrameDef {
  std::vector<PlacementDef> placements;  // in depth order
  std::optional<FrameAction> action;
  std::string sound;
};

struct TimelineDef {
  std::vector<FrameDef> frames;
  std::vector<std::pair<std::string, int>> labels;  // label -> 1-based frame
};

struct ButtonDef {
  // up, over, down, hit: indexes of earlier symbols, or nothing.
  std::array<std::optional<std::uint32_t>, 4> states;
};

struct BitmapDef {
  std::uint32_t picture = 0;
  bool smoothing = true;
};

struct PictureDef {
  enum class Format : std::uint8_t { Png = 1, Jpeg = 2, Svg = 3 } format = Format::Png;
  std::vector<std::uint8_t> bytes;
  // Drawing size of SVG pictures (0: their own size); raster pictures keep their pixel size.
  int width = 0, height = 0;
};

struct SymbolDef {
  std::string name;  // the linkage name; "" for symbols only the bundle itself places
  SymbolKind kind = SymbolKind::Clip;
  TimelineDef timeline;           // Clip
  std::vector<GraphicsOp> shape;  // Shape
  TextDef text;                   // Text
  ButtonDef button;               // Button
  BitmapDef bitmap;               // Bitmap
};

struct BundleData {
  double frameRate = 24;
  std::uint32_t mainSymbol = 0;  // a Clip: the bundle's root timeline
  std::vector<PictureDef> pictures;
  std::vector<SymbolDef> symbols;
};

}  // namespace rt::art
