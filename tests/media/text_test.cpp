// Font mapping, measurement, wrapping, alignment and drawing of text.
#include <gtest/gtest.h>

#include <filesystem>

#include "rt/text/font_library.hpp"
#include "rt/text/text_layout.hpp"
#include "rt/text/utf8.hpp"

namespace {

// Follows text from font names to pixels: FontLibrary picks a font file and face, TextLayout
// measures, wraps and aligns lines with it, and draw puts them into a pixel buffer. Expected sizes
// are mostly derived from other layouts or from the em width of ideographs, so the tests depend
// little on the metrics of one font. fmt builds the format for a layout, and lineText turns a
// laid-out line back into text for comparison.
rt::TextFormat fmt(double size, double letterSpacing = 0, rt::TextAlign align = rt::TextAlign::Left) {
  rt::TextFormat f;
  f.size = size;
  f.letterSpacing = letterSpacing;
  f.align = align;
  return f;
}

// firstChar and charCount count characters and not bytes, so the text has to be the decoded form
// of what was laid out. The line number is not checked and must be below numLines().
std::string lineText(const rt::TextLayout& l, const std::u32string& text, int line) {
  const auto& ln = l.lines()[static_cast<size_t>(line)];
  return rt::encodeUtf8(text.substr(static_cast<size_t>(ln.firstChar), static_cast<size_t>(ln.charCount)));
}

TEST(FontLibrary, EveryArtFontMapsToTheCjkFont) {
  // The list includes the empty name, which has to resolve to a face as well.
  for (const char* name : {"宋体", "黑体", "SimSun", "verdana", "Arial", "_sans", "_serif", "方正卡通简体", ""}) {
    const auto file = rt::FontLibrary::resolve(name);
    EXPECT_EQ(std::filesystem::path(file.path).filename(), rt::FontLibrary::kFontFile) << name;
    EXPECT_EQ(file.faceIndex, 0) << name;
    EXPECT_NE(rt::FontLibrary::face(name), nullptr) << name;
  }
  EXPECT_EQ(rt::FontLibrary::resolve("_typewriter").faceIndex, 1);
  // Every character of the UI texts has a glyph.
  const rt::FontFace* face = rt::FontLibrary::face("宋体");
  ASSERT_NE(face, nullptr);
  // Glyph 0 is a font's sign for a missing character, so any other index means that the character
  // can be drawn.
  for (const char* text : {"操作失败！", "获取资源失败！", "10000名以后", "第名", "正在加载动画资源..", "确定取消"})
    for (char32_t cp : rt::decodeUtf8(text)) EXPECT_NE(face->glyphIndex(cp), 0u) << text;
}

TEST(FontLibrary, PackageFolderFirstThenSystem) {
  const auto dir = std::filesystem::path(TEST_BINARY_DIR) / "media-fonts";
  std::filesystem::create_directories(dir);
  // A copy left by an earlier run would be found by the first resolve and would also make
  // copy_file fail.
  std::filesystem::remove(dir / rt::FontLibrary::kFontFile);
  rt::FontLibrary::setFontDir(dir.string());
  EXPECT_EQ(rt::FontLibrary::resolve("宋体").path, rt::FontLibrary::kSystemFontPath);
  std::filesystem::copy_file(rt::FontLibrary::kSystemFontPath, dir / rt::FontLibrary::kFontFile);
  // Set again once the file is there, so the test does not count on resolve noticing it by itself.
  rt::FontLibrary::setFontDir(dir.string());
  EXPECT_EQ(rt::FontLibrary::resolve("宋体").path, (dir / rt::FontLibrary::kFontFile).string());
  // The folder is a global setting, so it is cleared for the tests that follow.
  rt::FontLibrary::setFontDir("");
}

TEST(TextLayout, MeasuresCjkLatinAndLetterSpacing) {
  const auto cjk = rt::TextLayout::plain("中文字", fmt(20));
  EXPECT_NEAR(cjk.textWidth(), 60, 1.5);  // ideographs are one em wide
  EXPECT_GT(cjk.textHeight(), 20);
  EXPECT_LT(cjk.textHeight(), 30);
  const auto spaced = rt::TextLayout::plain("中文字", fmt(20, 3));
  EXPECT_NEAR(spaced.textWidth(), cjk.textWidth() + 9, 1e-6);  // after every glyph
  const auto latin = rt::TextLayout::plain("abc", fmt(20));
  EXPECT_GT(latin.textWidth(), 15);
  EXPECT_LT(latin.textWidth(), cjk.textWidth());
  // Doubling the size doubles the width exactly, which would not hold if glyph widths were rounded
  // to whole pixels.
  EXPECT_DOUBLE_EQ(rt::TextLayout::plain("abc", fmt(40)).textWidth(), latin.textWidth() * 2);
  const auto empty = rt::TextLayout::plain("", fmt(20));
  EXPECT_EQ(empty.textWidth(), 0);
  EXPECT_EQ(empty.textHeight(), 0);
  // Empty text measures 0 by 0 but still has one line.
  EXPECT_EQ(empty.numLines(), 1);
}

TEST(TextLayout, LineBreaksAndLeading) {
  auto f = fmt(20);
  const double one = rt::TextLayout::plain("a", f).textHeight();
  struct Case { const char* text; int lines; };
  // "\r\n" is one break while "\r\r" is two, and a break at the end opens an empty last line, so
  // "\n\n" has three lines.
  for (Case c : {Case{"a\nb", 2}, Case{"a\rb", 2}, Case{"a\r\nb", 2}, Case{"a\r\rb", 3}, Case{"a\n", 2}, Case{"\n\n", 3}}) {
    const auto l = rt::TextLayout::plain(c.text, f);
    EXPECT_EQ(l.numLines(), c.lines) << c.text;
  }
  f.leading = 4;
  const auto two = rt::TextLayout::plain("中\n文文", f);
  EXPECT_NEAR(two.textHeight(), 2 * one + 4, 1e-6);  // no leading after the last line
  // The second line holds two ideographs and the first holds one; the width of the whole text is
  // that of its widest line.
  EXPECT_NEAR(two.lineWidth(1), 2 * two.lineWidth(0), 1e-6);
  EXPECT_NEAR(two.textWidth(), two.lineWidth(1), 1e-6);
}

TEST(TextLayout, WrapsIdeographsAnywhereAndLatinAtSpaces) {
  struct Case { const char* text; double width; std::vector<std::string> lines; };
  // At size 20 an ideograph is about 20 wide, so 70 holds three of them and a fourth would need
  // 80. With 60, three would fit before the comma, but the comma would then start a line, so the
  // third moves down with it.
  const std::vector<Case> cases = {
      {"一二三四五六七", 70, {"一二三", "四五六", "七"}},
      {"一二三，四", 60, {"一二", "三，四"}},   // a comma does not start a line
      {"一二（三四", 60, {"一二", "（三四"}},   // an opening bracket does not end one
      {"ab cd ef", 0, {"ab cd ef"}},            // no width: no wrapping
      {"数学math", 60, {"数学", "math"}},
  };
  for (const auto& c : cases) {
    const auto l = rt::TextLayout::plain(c.text, fmt(20), {c.width, true});
    const auto text = rt::decodeUtf8(c.text);
    std::vector<std::string> got;
    for (int i = 0; i < l.numLines(); ++i) got.push_back(lineText(l, text, i));
    EXPECT_EQ(got, c.lines) << c.text;
  }
  // Latin breaks after spaces; the space where a line wraps takes no width; an over-long word is cut.
  const auto hello = rt::TextLayout::plain("hello world", fmt(20));
  // One less than the full width is too narrow for a single line but leaves room for either word.
  const auto wrapped = rt::TextLayout::plain("hello world", fmt(20), {hello.textWidth() - 1, true});
  const auto text = rt::decodeUtf8("hello world");
  ASSERT_EQ(wrapped.numLines(), 2);
  // The space stays among the characters of the line, so the lines together still cover the text;
  // the width check below shows that it is not measured.
  EXPECT_EQ(lineText(wrapped, text, 0), "hello ");
  EXPECT_EQ(lineText(wrapped, text, 1), "world");
  EXPECT_NEAR(wrapped.lineWidth(0), rt::TextLayout::plain("hello", fmt(20)).textWidth(), 1e-6);
  const auto longWord = rt::TextLayout::plain("abcdefghij", fmt(20), {30, true});
  EXPECT_GT(longWord.numLines(), 2);
  for (const auto& ln : longWord.lines()) EXPECT_LE(ln.width, 30 + 1e-6);
}

TEST(TextLayout, AlignsInTheBoxAndPlacesCarets) {
  const double w = rt::TextLayout::plain("中文", fmt(20)).textWidth();
  struct Case { rt::TextAlign align; double x; };
  // The free space is 200 - w: none of it goes before the text on the left, half in the centre,
  // all of it on the right.
  for (Case c : {Case{rt::TextAlign::Left, 0}, Case{rt::TextAlign::Center, (200 - w) / 2}, Case{rt::TextAlign::Right, 200 - w}}) {
    // Wrapping is off here, yet the width still serves as the box to align in.
    const auto l = rt::TextLayout::plain("中文", fmt(20, 0, c.align), {200, false});
    EXPECT_NEAR(l.lines()[0].x, c.x, 1e-6);
  }
  // The indexes are 0 and 1 for the ideographs, 2 for the break, 3 and 4 for "ab", and 5 for the
  // end.
  const auto l = rt::TextLayout::plain("中文\nab", fmt(20));
  EXPECT_NEAR(l.caretAt(1).x, w / 2, 1e-6);
  EXPECT_EQ(l.caretAt(3).line, 1);
  EXPECT_EQ(l.charIndexAt(1000, 1), 2);   // past the end of line 1: before its break
  EXPECT_EQ(l.charIndexAt(1000, 40), 5);  // end of the text
  // A line at this size is between 20 and 30 high, so y = 40 falls in the second line. A point
  // left of it gives its first character, 3.
  EXPECT_EQ(l.charIndexAt(-5, 40), 3);
}

TEST(TextLayout, DrawsInTheFormatColourAndAlpha) {
  // The flags start as true and a single wrong pixel clears them; maxAlpha stays 0 if nothing is
  // drawn.
  struct Ink { int maxAlpha = 0; bool onlyRed = true, insideOffset = true; };
  auto draw = [](double alpha) {
    rt::PixelBuffer px(60, 40);
    auto f = fmt(24);
    f.color = 0xFF0000;
    rt::TextLayout::plain("田", f).draw(px, 10, 5, alpha);
    Ink ink;
    for (int y = 0; y < px.height; ++y)
      for (int x = 0; x < px.width; ++x) {
        const uint32_t p = px.at(x, y);
        ink.maxAlpha = std::max(ink.maxAlpha, static_cast<int>(p >> 24));
        // The low 16 bits are green and blue, which pure red leaves at 0 even on the soft edges of
        // the glyph.
        if ((p & 0xFFFF) != 0) ink.onlyRed = false;
        if ((p >> 24) && (x < 10 || y < 5)) ink.insideOffset = false;
      }
    return ink;
  };
  const Ink full = draw(1.0);
  EXPECT_EQ(full.maxAlpha, 255);
  EXPECT_TRUE(full.onlyRed);
  EXPECT_TRUE(full.insideOffset);
  // Half of 255 is 127.5, and the margin of 2 leaves room for rounding.
  EXPECT_NEAR(draw(0.5).maxAlpha, 128, 2);
  EXPECT_EQ(draw(0).maxAlpha, 0);
}

TEST(TextLayout, PasswordMaskIsOneStarPerCharacter) {
  // The text has 5 characters in 9 bytes, so the stars show that characters are counted.
  EXPECT_EQ(rt::maskText("ab中文1"), "*****");
  EXPECT_EQ(rt::maskText(""), "");
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(rt::decodeUtf8("a\xFF" "b"), U"a\uFFFDb");  // broken bytes still count
}

}  // namespace
