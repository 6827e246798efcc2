#pragma once
// Character and paragraph format of a text field run.
#include <cstdint>
#include <optional>
#include <string>

namespace rt {

enum class TextAlign { Left, Center, Right, Justify };

struct TextFormat {
  std::string font = "宋体";     // a family name as the art names it; mapped to an installed font
  double size = 12;              // pixels
  uint32_t color = 0x000000;     // 0xRRGGBB
  bool bold = false;
  bool italic = false;
  bool underline = false;
  TextAlign align = TextAlign::Left;
  double letterSpacing = 0;      // extra pixels after every glyph
  double leading = 0;            // extra pixels between lines
  double leftMargin = 0, rightMargin = 0, indent = 0;

  bool operator==(const TextFormat&) const = default;
};

// A partial format, as applied by setTextFormat/defaultTextFormat merges: unset fields keep theirs.
struct TextFormatPatch {
  std::optional<std::string> font;
  std::optional<double> size;
  std::optional<uint32_t> color;
  std::optional<bool> bold, italic, underline;
  std::optional<TextAlign> align;
  std::optional<double> letterSpacing, leading;

  void applyTo(TextFormat& f) const {
    if (font) f.font = *font;
    if (size) f.size = *size;
    if (color) f.color = *color;
    if (bold) f.bold = *bold;
    if (italic) f.italic = *italic;
    if (underline) f.underline = *underline;
    if (align) f.align = *align;
    if (letterSpacing) f.letterSpacing = *letterSpacing;
    if (leading) f.leading = *leading;
  }
};

// A stretch of text in one format (UTF-8). Rich text is a list of runs; "\n" or "\r" inside a run
// ends a paragraph, and a paragraph takes its alignment from the format of its first character.
struct TextRun {
  std::string text;
  TextFormat format;
  bool operator==(const TextRun&) const = default;
};

}  // namespace rt
