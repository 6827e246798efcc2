#pragma once
// Lines and glyph positions of formatted text, with its measurements and drawing into cairo.
// A layout is computed once (construction) and then measured and drawn as often as needed;
// drawing uses sized fonts cached by FontLibrary, so many small fields per frame stay cheap.
//
// Lines break at "\n", "\r" and "\r\n"; with wordWrap and a width, also between any two
// ideographs (not before closing or after opening punctuation) and after spaces in Latin text;
// a word wider than the line is cut between characters.
#include <cstdint>
#include <string_view>
#include <vector>

#include "rt/core/pixels.hpp"
#include "rt/text/text_format.hpp"

typedef struct _cairo cairo_t;

namespace rt {

class SizedFont;

struct TextLayoutOptions {
  double width = 0;       // box width: wrapping and alignment; 0 = the text's natural width
  bool wordWrap = false;  // wrap at width (needs width > 0)
};

struct TextLine {
  double x = 0;      // left edge of the line's first glyph
  double y = 0;      // top of the line box
  double width = 0;  // advances with letter spacing; spaces where a line wrapped do not count
  double ascent = 0, descent = 0, leading = 0;
  int firstChar = 0;  // index (in code points) of its first character
  int charCount = 0;  // characters on the line, its line break included
  double height() const { return ascent + descent + leading; }
};

class TextLayout {
 public:
  TextLayout() = default;
  explicit TextLayout(const std::vector<TextRun>& runs, const TextLayoutOptions& options = {});
  static TextLayout plain(std::string_view utf8, const TextFormat& format, const TextLayoutOptions& options = {});

  // The widest line, and the height of all lines (the leading after the last not counted);
  // both 0 for empty text.
  double textWidth() const { return textWidth_; }
  double textHeight() const { return textHeight_; }
  int numLines() const { return static_cast<int>(lines_.size()); }
  const std::vector<TextLine>& lines() const { return lines_; }
  double lineWidth(int line) const;
  int charCount() const { return static_cast<int>(charX_.size()); }

  // Where a caret before character i stands (i == charCount(): after the last character).
  struct Caret {
    double x = 0, y = 0, height = 0;
    int line = 0;
  };
  Caret caretAt(int charIndex) const;
  // The caret position nearest to a point in layout space.
  int charIndexAt(double x, double y) const;

  // Draws with the top left of the layout at (x, y), in each run's colour times alpha.
  void draw(cairo_t* cr, double x, double y, double alpha = 1.0) const;
  // The same into a pixel buffer (drawn over what it holds).
  void draw(PixelBuffer& target, double x, double y, double alpha = 1.0) const;

 private:
  // The steps of laying out: the runs' characters with their fonts and advances (shape), those
  // into lines by paragraph and wrapping (breakLines), the lines placed and their glyphs gathered
  // into spans (place).
  struct Shaped;
  struct PendingLine;
  static Shaped shape(const std::vector<TextRun>& runs);
  static std::vector<PendingLine> breakLines(const Shaped& text, const TextLayoutOptions& options);
  static void lineMetrics(TextLine& line, const Shaped& text, int from, int to, const TextFormat& para);
  void place(const Shaped& text, const std::vector<PendingLine>& lines, const TextLayoutOptions& options);
  void addGlyph(const SizedFont* font, const TextFormat& format, uint32_t glyph, double x, double advance,
                double baseline);

  struct Span {  // glyphs of one font, colour and underline on one line
    const SizedFont* font = nullptr;
    uint32_t color = 0;
    bool underline = false;
    double baseline = 0, x0 = 0, x1 = 0;
    std::vector<uint32_t> glyphs;
    std::vector<double> xs;
  };
  std::vector<TextLine> lines_;
  std::vector<Span> spans_;
  std::vector<double> charX_;   // left edge of each character
  std::vector<int> charLine_;   // line of each character
  std::vector<double> charAdv_;
  std::vector<bool> charBreak_;
  double textWidth_ = 0, textHeight_ = 0;
};

}  // namespace rt
