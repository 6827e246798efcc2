#pragma once
// Fonts for text fields. Whatever font the art names ("宋体", "黑体", "SimSun", "verdana", "Arial",
// the device fonts "_sans"/"_serif"/"_typewriter", anything unknown) maps to the bundled CJK font,
// so Chinese text always has its glyphs. The font file is looked up in the package's font folder
// (setFontDir) and then in the system's font folders. Faces and sized fonts are loaded once and
// kept for the life of the process; advances are cached per glyph.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct _cairo_scaled_font cairo_scaled_font_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace rt {

// A font at one pixel size, with metrics and a glyph advance cache.
class SizedFont {
 public:
  cairo_scaled_font_t* scaledFont() const { return scaled_; }
  double size() const { return size_; }
  double ascent() const { return ascent_; }
  double descent() const { return descent_; }
  double advance(uint32_t glyph) const;  // pixels, unhinted

 private:
  friend class FontFace;
  SizedFont(cairo_font_face_t* face, double size, double extraAdvance);
  cairo_scaled_font_t* scaled_ = nullptr;
  double size_ = 0, ascent_ = 0, descent_ = 0, extraAdvance_ = 0;
  mutable std::unordered_map<uint32_t, double> advances_;
};

// One face of a font file in one style (bold and italic are synthesised when the file lacks them).
class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  // 0 when the face has no glyph for the character.
  uint32_t glyphIndex(char32_t cp) const;
  const SizedFont& sized(double px) const;

 private:
  friend class FontLibrary;
  FontFace() = default;
  void* ftFace_ = nullptr;  // FT_Face
  cairo_font_face_t* cairoFace_ = nullptr;
  bool syntheticBold_ = false;
  mutable std::unordered_map<char32_t, uint32_t> glyphs_;
  mutable std::unordered_map<int, std::unique_ptr<SizedFont>> sizes_;  // key: size in 1/64 px
};

class FontLibrary {
 public:
  static constexpr const char* kFontFile = "wqy-microhei.ttc";
  static constexpr const char* kSystemFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  // The package's font folder (the build copies the font there).
  static void setFontDir(std::string dir);
  static std::string fontDir();

  struct FontFile {
    std::string path;  // empty when no font file could be found
    int faceIndex = 0;
  };
  // The file and face that an art font name maps to.
  static FontFile resolve(std::string_view fontName);
  static bool isMonospace(std::string_view fontName);

  // The face for a name and style; null only when no font file exists at all.
  static const FontFace* face(std::string_view fontName, bool bold = false, bool italic = false);
  // The face that every character falls back to.
  static const FontFace* fallbackFace(bool bold = false, bool italic = false);
};

}  // namespace rt
