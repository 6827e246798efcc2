/*
 * Lays out runs of formatted text as lines and draws them with cairo. The constructor works in
 * three stages: shape gives each character its font, glyph and advance, breakLines cuts the
 * paragraphs into lines without positions, and place sets the positions and fills the
 * per-character arrays and the glyph spans. Caret lookups read only the lines and those arrays,
 * and drawing reads only the spans, so neither shapes text again. Character indices count decoded
 * code points, with "\r\n" as two, and the arrays all share that index.
 */
#include "rt/text/text_layout.hpp"

#include <cairo.h>

#include <algorithm>
#include <limits>

#include "rt/text/font_library.hpp"
#include "rt/text/utf8.hpp"

namespace rt {
namespace {

struct Char {
  char32_t cp = 0;
  int format = 0;  // index into the run formats
  // Null for break characters, and for all characters when no font file was found.
  const SizedFont* font = nullptr;
  uint32_t glyph = 0;
  double advance = 0;
  bool breakChar = false;  // "\n", "\r" (the "\n" of "\r\n" too)
  // False for spaces and breaks, which move the pen at most and add no glyph.
  bool drawn = false;
};

// The no-break space 0xA0 is left out on purpose of the rules here: it opens no break between
// Latin words and is not trimmed at a wrapped line's end.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Scripts written without spaces: a line may break between any two of their characters.
bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF) || (c >= 0xAC00 && c <= 0xD7AF);
}

// Punctuation that may not start a line, and that may not end one.
bool noBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing = U"，。、；：！？）》」』】〉〕”’…—,.;:!?)]}%·～";
  return kClosing.find(c) != std::u32string_view::npos;
}
bool noBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（《「『【〈〔“‘([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

// Punctuation rules come first, so "中，" holds together although both characters are CJK. Otherwise
// a line may break after a space, which leaves the space on the upper line, or beside a CJK
// character on either side, as in "中a".
bool breakBetween(char32_t prev, char32_t next) {
  if (noBreakBefore(next) || noBreakAfter(prev)) return false;
  if (isSpace(prev) && !isSpace(next)) return true;
  return isCjk(prev) || isCjk(next);
}

double alignOffset(TextAlign align, double avail, double width) {
  // A line wider than its room gets offset 0 and runs over on the right instead of starting left
  // of the box.
  const double room = std::max(0.0, avail - width);
  switch (align) {
    case TextAlign::Center: return room / 2;
    case TextAlign::Right: return room;
    case TextAlign::Left:
    case TextAlign::Justify: break;
  }
  return 0;
}

}  // namespace

TextLayout TextLayout::plain(std::string_view utf8, const TextFormat& format, const TextLayoutOptions& options) {
  return TextLayout(std::vector<TextRun>{{std::string(utf8), format}}, options);
}

// The result of shape. Each run adds a format even when its text is empty, so Char::format is also
// the run's index.
struct TextLayout::Shaped {
  std::vector<TextFormat> formats;  // one per run
  std::vector<Char> chars;
  std::vector<bool> joinsBreak;     // the "\n" of "\r\n": it belongs to the "\r"
  TextFormat fallbackFormat;        // for the empty paragraph after a closing break
};

// A line whose x and y are still open: in a layout without a width, alignment depends on the
// widest line, known only once all lines are cut.
struct TextLayout::PendingLine {
  TextLine line;
  TextAlign align;
  double avail;   // room the paragraph gives the line
  double indent;  // left margin and first-line indent
};

namespace {

// One character in its run's format: its font (the fallback face where the run's lacks the
// glyph), glyph and advance.
Char shapeChar(char32_t cp, int format, const TextFormat& f, const FontFace* face, const FontFace* fallback) {
  Char c;
  c.cp = cp;
  c.format = format;
  if (c.cp == '\n' || c.cp == '\r') {
    // Breaks keep a null font and no advance, so they never widen a line.
    c.breakChar = true;
  } else if (face && c.cp >= 0x20) {
    const FontFace* use = face;
    const char32_t look = c.cp == '\t' ? U' ' : c.cp;
    c.glyph = face->glyphIndex(look);
    // Glyph 0 means the face lacks the character.
    if (c.glyph == 0 && fallback && fallback != face) {
      use = fallback;
      c.glyph = fallback->glyphIndex(look);
    }
    // Where neither face has a no-break space, the ordinary space glyph supplies its width.
    if (c.glyph == 0 && c.cp == 0xA0) c.glyph = use->glyphIndex(U' ');
    c.font = &use->sized(f.size);
    // Letter spacing is part of the advance, so it counts for wrapping, alignment and caret
    // positions, also after a line's last character.
    c.advance = c.font->advance(c.glyph) + f.letterSpacing;
    c.drawn = !isSpace(c.cp) && c.cp != 0xA0;
  } else if (face) {
    c.font = &face->sized(f.size);  // control characters take no room
  }
  return c;
}

// Where a line that starts at `from` ends before `end`: `cut`, and whether it wrapped (`soft`)
// rather than reaching the paragraph's end.
struct LineEnd {
  int cut;
  bool soft;
};

// Adds up advances until a character no longer fits, then backs up to the nearest permitted break.
// With advances of 10 and 50 available, "ab cdef" overflows at "e" (index 5) and backs up to index
// 3, giving "ab " and "cdef".
LineEnd findLineEnd(const std::vector<Char>& chars, int from, int end, double avail, bool wrap) {
  double width = 0;
  for (int j = from; j < end; ++j) {
    const Char& c = chars[static_cast<size_t>(j)];
    // j > from keeps at least one character on every line, without which breakLines would loop
    // forever. Spaces never trigger a wrap but hang past the edge, and the small tolerance absorbs
    // rounding in the sum.
    if (wrap && j > from && !isSpace(c.cp) && width + c.advance > avail + 1e-6) {
      int cut = j;
      while (cut > from && !breakBetween(chars[static_cast<size_t>(cut) - 1].cp, chars[static_cast<size_t>(cut)].cp))
        --cut;
      // In the same 50 pixels "abcdefg" has no permitted break, so the line takes "abcde".
      if (cut <= from) cut = j;  // one word wider than the line: cut it here
      return {cut, true};
    }
    width += c.advance;
  }
  return {end, false};
}

}  // namespace

TextLayout::TextLayout(const std::vector<TextRun>& runs, const TextLayoutOptions& options) {
  const Shaped text = shape(runs);
  place(text, breakLines(text, options), options);
}

TextLayout::Shaped TextLayout::shape(const std::vector<TextRun>& runs) {
  Shaped text;
  for (const TextRun& run : runs) {
    // Taken before the push, so it is the index the run's format is about to get.
    const int fi = static_cast<int>(text.formats.size());
    text.formats.push_back(run.format);
    const TextFormat& f = run.format;
    const FontFace* face = FontLibrary::face(f.font, f.bold, f.italic);
    const FontFace* fallback = FontLibrary::fallbackFace(f.bold, f.italic);
    for (char32_t cp : decodeUtf8(run.text)) text.chars.push_back(shapeChar(cp, fi, f, face, fallback));
  }
  text.fallbackFormat = text.formats.empty() ? TextFormat{} : text.formats.back();
  const size_t n = text.chars.size();
  // Pairs are found over the joined characters, so a "\r" ending one run and a "\n" starting the
  // next still make one break.
  text.joinsBreak.assign(n, false);
  for (size_t i = 1; i < n; ++i)
    if (text.chars[i].cp == '\n' && text.chars[i - 1].cp == '\r') text.joinsBreak[i] = true;
  return text;
}

// Ascent, descent and leading are each the largest found on the line: fonts with 10/3 and 8/5
// together give 10/5.
void TextLayout::lineMetrics(TextLine& line, const Shaped& text, int from, int to, const TextFormat& para) {
  for (int i = from; i < to; ++i) {
    const Char& c = text.chars[static_cast<size_t>(i)];
    if (!c.font || c.breakChar) continue;
    line.ascent = std::max(line.ascent, c.font->ascent());
    line.descent = std::max(line.descent, c.font->descent());
    line.leading = std::max(line.leading, text.formats[static_cast<size_t>(c.format)].leading);
  }
  // Lines without any font also end up here.
  if (line.ascent == 0 && line.descent == 0) {  // an empty line takes the paragraph's font
    if (const FontFace* face = FontLibrary::face(para.font, para.bold, para.italic)) {
      const SizedFont& sf = face->sized(para.size);
      line.ascent = sf.ascent();
      line.descent = sf.descent();
    } else {
      // With no font at all the split still adds up to the font size: 20 pixels give 16 and 4.
      line.ascent = para.size * 0.8;
      line.descent = para.size * 0.2;
    }
    line.leading = para.leading;
  }
}

std::vector<TextLayout::PendingLine> TextLayout::breakLines(const Shaped& text, const TextLayoutOptions& options) {
  const auto& chars = text.chars;
  const int n = static_cast<int>(chars.size());
  // A width of zero or less means no box: lines end only at break characters.
  const bool wrap = options.wordWrap && options.width > 0;
  const double box = options.width > 0 ? options.width : std::numeric_limits<double>::infinity();
  std::vector<PendingLine> pending;
  // Each pass handles the paragraph that starts at p.
  for (int p = 0;;) {
    int end = p;
    while (end < n && !chars[static_cast<size_t>(end)].breakChar) ++end;
    int after = end;  // past the break (both characters of "\r\n")
    if (after < n) {
      ++after;
      if (after < n && text.joinsBreak[static_cast<size_t>(after)]) ++after;
    }
    // The paragraph's format is that of its first character, which for an empty paragraph is its
    // own break character.
    const TextFormat& para =
        p < n ? text.formats[static_cast<size_t>(chars[static_cast<size_t>(p)].format)] : text.fallbackFormat;
    bool firstLine = true;
    int i = p;
    // The body runs at least once, so an empty paragraph still gets a line.
    do {
      const double indent = firstLine ? para.indent : 0;
      const double avail = box - para.leftMargin - para.rightMargin - indent;
      const LineEnd lineEnd = findLineEnd(chars, i, end, avail, wrap);
      const int cut = lineEnd.cut;
      TextLine line;
      line.firstChar = i;
      // The paragraph's last line also owns its break characters, so every character belongs to
      // one line: in "ab\r\ncd" the first line counts 4 characters.
      line.charCount = (cut == end ? after : cut) - i;
      int lastInk = cut;
      // Spaces at a wrap are left out of the width, so they don't shift centred or right-aligned
      // text; at a paragraph's end they count.
      if (lineEnd.soft)
        while (lastInk > i && isSpace(chars[static_cast<size_t>(lastInk) - 1].cp)) --lastInk;
      for (int j = i; j < lastInk; ++j) line.width += chars[static_cast<size_t>(j)].advance;
      lineMetrics(line, text, i, cut, para);
      pending.push_back({line, para.align, avail, para.leftMargin + indent});
      firstLine = false;
      // findLineEnd returns a cut beyond i whenever i < end, so the loop always advances.
      i = cut;
    } while (i < end);
    // For "a\n" the first pass ends at index 1 and sets p to 2; the second finds no characters,
    // adds an empty line in fallbackFormat and stops here.
    if (end >= n) break;  // a text ending in a break goes round once more for its empty last line
    p = after;
  }
  return pending;
}

void TextLayout::place(const Shaped& text, const std::vector<PendingLine>& pending, const TextLayoutOptions& options) {
  const size_t n = text.chars.size();
  charX_.assign(n, 0);
  charLine_.assign(n, 0);
  charAdv_.assign(n, 0);
  charBreak_.assign(n, false);
  // Lines top to bottom, aligned in the box (or in the widest line).
  double widest = 0;
  for (const auto& pl : pending) widest = std::max(widest, pl.line.width);
  double y = 0;
  for (const auto& pl : pending) {
    TextLine line = pl.line;
    // Without a box pl.avail is infinite, so lines align against the widest one: a centred line of
    // 30 beside one of 50 starts 10 further in.
    const double avail = options.width > 0 ? pl.avail : widest;
    line.x = pl.indent + alignOffset(pl.align, avail, line.width);
    line.y = y;
    y += line.height();
    const int lineNo = static_cast<int>(lines_.size());
    double x = line.x;
    const double baseline = line.y + line.ascent;
    for (int j = line.firstChar; j < line.firstChar + line.charCount; ++j) {
      const Char& c = text.chars[static_cast<size_t>(j)];
      // Recorded for undrawn characters as well, since caret lookups need every index.
      charX_[static_cast<size_t>(j)] = x;
      charLine_[static_cast<size_t>(j)] = lineNo;
      charAdv_[static_cast<size_t>(j)] = c.advance;
      charBreak_[static_cast<size_t>(j)] = c.breakChar;
      if (c.drawn) addGlyph(c.font, text.formats[static_cast<size_t>(c.format)], c.glyph, x, c.advance, baseline);
      x += c.advance;
    }
    lines_.push_back(line);
  }
  // Empty text measures 0 by 0 although it keeps one line, from which caretAt takes the caret's
  // height.
  textWidth_ = n == 0 ? 0 : widest;
  textHeight_ = n == 0 ? 0 : y - lines_.back().leading;
}

// Glyphs of one font, colour, underline and baseline in a row share a span.
void TextLayout::addGlyph(const SizedFont* font, const TextFormat& f, uint32_t glyph, double x, double advance,
                          double baseline) {
  // The baseline is computed once per line, so comparing it exactly is enough to separate lines.
  if (spans_.empty() || spans_.back().font != font || spans_.back().color != f.color ||
      spans_.back().underline != f.underline || spans_.back().baseline != baseline) {
    Span s;
    s.font = font;
    s.color = f.color;
    s.underline = f.underline;
    s.baseline = baseline;
    s.x0 = x;
    spans_.push_back(std::move(s));
  }
  spans_.back().glyphs.push_back(glyph);
  spans_.back().xs.push_back(x);
  // The end follows the newest glyph, so an underline covers spaces between glyphs of a span but
  // not those after its last glyph.
  spans_.back().x1 = x + advance;
}

double TextLayout::lineWidth(int line) const {
  if (line < 0 || line >= numLines()) return 0;
  return lines_[static_cast<size_t>(line)].width;
}

TextLayout::Caret TextLayout::caretAt(int i) const {
  Caret c;
  if (lines_.empty()) return c;
  // Any index is accepted; charCount() itself stands for the position after the last character.
  i = std::clamp(i, 0, charCount());
  if (i < charCount()) {
    c.line = charLine_[static_cast<size_t>(i)];
    c.x = charX_[static_cast<size_t>(i)];
  } else {
    c.line = numLines() - 1;
    const TextLine& last = lines_.back();
    // This holds for an empty last line, whose width is 0; otherwise the last character's right
    // edge replaces it below.
    c.x = last.x + last.width;
    if (charCount() > 0) {
      const int k = charCount() - 1;
      // After a final line break the caret stands at the start of the empty last line.
      if (charLine_[static_cast<size_t>(k)] == c.line) c.x = charX_[static_cast<size_t>(k)] + charAdv_[static_cast<size_t>(k)];
    }
  }
  const TextLine& l = lines_[static_cast<size_t>(c.line)];
  c.y = l.y;
  // Leading is left out, so the caret is as tall as the line's text.
  c.height = l.ascent + l.descent;
  return c;
}

int TextLayout::charIndexAt(double x, double y) const {
  if (lines_.empty()) return 0;
  // A y above the text picks the first line, and one below it the last.
  size_t li = 0;
  while (li + 1 < lines_.size() && y >= lines_[li + 1].y) ++li;
  const TextLine& l = lines_[li];
  // The caret stops of a line are before each of its characters and before its line break.
  int end = l.firstChar + l.charCount;
  while (end > l.firstChar && charBreak_[static_cast<size_t>(end) - 1]) --end;
  // The caret goes before a character when x is left of its middle: for one at 10 with advance 8,
  // x = 13 gives its index and x = 15 moves on.
  for (int i = l.firstChar; i < end; ++i)
    if (x < charX_[static_cast<size_t>(i)] + charAdv_[static_cast<size_t>(i)] / 2) return i;
  return end;
}

void TextLayout::draw(cairo_t* cr, double x, double y, double alpha) const {
  if (!cr || spans_.empty() || alpha <= 0) return;
  cairo_save(cr);
  // Spans hold positions relative to the layout's origin, so one layout can be drawn at different
  // places; cairo_restore undoes the shift.
  cairo_translate(cr, x, y);
  std::vector<cairo_glyph_t> glyphs;
  for (const Span& s : spans_) {
    const double r = ((s.color >> 16) & 0xFF) / 255.0, g = ((s.color >> 8) & 0xFF) / 255.0, b = (s.color & 0xFF) / 255.0;
    cairo_set_source_rgba(cr, r, g, b, std::min(1.0, alpha));
    cairo_set_scaled_font(cr, s.font->scaledFont());
    glyphs.resize(s.glyphs.size());
    for (size_t k = 0; k < s.glyphs.size(); ++k) glyphs[k] = {s.glyphs[k], s.xs[k], s.baseline};
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    if (s.underline) {
      // One sixteenth of the font size, but at least a pixel: size 12 gives 1 and size 32 gives 2.
      const double thick = std::max(1.0, s.font->size() / 16);
      cairo_rectangle(cr, s.x0, s.baseline + s.font->descent() * 0.35, s.x1 - s.x0, thick);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

void TextLayout::draw(PixelBuffer& target, double x, double y, double alpha) const {
  // cairo writes straight into the pixel memory, so a buffer whose size does not match its
  // dimensions is refused.
  if (target.empty() || target.pixels.size() != static_cast<size_t>(target.width) * target.height) return;
  // The surface borrows the buffer without copying it. Rows follow each other without padding at
  // four bytes a pixel, in cairo's ARGB32 layout with premultiplied alpha.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target.pixels.data()),
                                                                 CAIRO_FORMAT_ARGB32, target.width, target.height,
                                                                 target.width * 4);
  cairo_t* cr = cairo_create(surface);
  draw(cr, x, y, alpha);
  cairo_destroy(cr);
  // Flushing completes pending drawing into the buffer before the surface goes away.
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

}  // namespace rt
