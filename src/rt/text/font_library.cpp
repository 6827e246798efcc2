#include "rt/text/font_library.hpp"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

namespace rt {
namespace {

struct Registry {
  FT_Library ft = nullptr;
  std::string fontDir;
  std::optional<std::string> path;  // found font file, looked up once per font folder
  // File contents stay in memory for all faces made from them.
  std::map<std::string, std::shared_ptr<std::vector<uint8_t>>> files;
  std::map<std::tuple<std::string, int, bool, bool>, std::unique_ptr<FontFace>> faces;
};

// Kept for the whole process on purpose: cairo may hold faces until it exits.
Registry& registry() {
  static Registry* r = [] {
    auto* reg = new Registry;
    if (FT_Init_FreeType(&reg->ft) != 0) reg->ft = nullptr;
    return reg;
  }();
  return *r;
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string findFontFile(const std::string& dir) {
  std::error_code ec;
  if (!dir.empty()) {
    auto p = std::filesystem::path(dir) / FontLibrary::kFontFile;
    if (std::filesystem::exists(p, ec)) return p.string();
  }
  if (std::filesystem::exists(FontLibrary::kSystemFontPath, ec)) return FontLibrary::kSystemFontPath;
  return {};
}

const std::string& fontPath() {
  Registry& reg = registry();
  if (!reg.path) reg.path = findFontFile(reg.fontDir);
  return *reg.path;
}

}  // namespace

SizedFont::SizedFont(cairo_font_face_t* face, double size, double extraAdvance)
    : size_(size), extraAdvance_(extraAdvance) {
  cairo_matrix_t fontMatrix, ctm;
  cairo_matrix_init_scale(&fontMatrix, size, size);
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* options = cairo_font_options_create();
  // Unhinted metrics: the same advances at every scale the stage is drawn at.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  scaled_ = cairo_scaled_font_create(face, &fontMatrix, &ctm, options);
  cairo_font_options_destroy(options);
  cairo_font_extents_t ext;
  cairo_scaled_font_extents(scaled_, &ext);
  ascent_ = ext.ascent;
  descent_ = ext.descent;
}

double SizedFont::advance(uint32_t glyph) const {
  auto it = advances_.find(glyph);
  if (it != advances_.end()) return it->second;
  cairo_glyph_t g{glyph, 0, 0};
  cairo_text_extents_t ext;
  cairo_scaled_font_glyph_extents(scaled_, &g, 1, &ext);
  const double advance = ext.x_advance > 0 ? ext.x_advance + extraAdvance_ : ext.x_advance;
  advances_.emplace(glyph, advance);
  return advance;
}

FontFace::~FontFace() {
  sizes_.clear();
  if (cairoFace_) cairo_font_face_destroy(cairoFace_);
}

uint32_t FontFace::glyphIndex(char32_t cp) const {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  auto g = static_cast<uint32_t>(FT_Get_Char_Index(static_cast<FT_Face>(ftFace_), cp));
  glyphs_.emplace(cp, g);
  return g;
}

const SizedFont& FontFace::sized(double px) const {
  px = std::clamp(px, 1.0, 512.0);
  const int key = static_cast<int>(std::lround(px * 64));
  auto& slot = sizes_[key];
  if (!slot) {
    // Synthesised bold thickens each glyph by an em/24; its advance grows as much so glyphs keep apart.
    const double size = key / 64.0;
    slot.reset(new SizedFont(cairoFace_, size, syntheticBold_ ? size / 24 : 0));
  }
  return *slot;
}

void FontLibrary::setFontDir(std::string dir) {
  registry().fontDir = std::move(dir);
  registry().path.reset();
}
std::string FontLibrary::fontDir() { return registry().fontDir; }

bool FontLibrary::isMonospace(std::string_view fontName) {
  static const char* kMono[] = {"_typewriter", "courier", "courier new", "monospace", "consolas", "新宋体", "nsimsun"};
  const std::string n = lower(fontName);
  return std::any_of(std::begin(kMono), std::end(kMono), [&](const char* m) { return n == m; });
}

FontLibrary::FontFile FontLibrary::resolve(std::string_view fontName) {
  // One CJK family serves every name: its regular face, or its monospaced face for typewriter
  // fonts. Latin names ("verdana", "Arial") and unknown ones take the regular face.
  return {fontPath(), isMonospace(fontName) ? 1 : 0};
}

const FontFace* FontLibrary::face(std::string_view fontName, bool bold, bool italic) {
  Registry& reg = registry();
  const FontFile file = resolve(fontName);
  if (file.path.empty() || !reg.ft) return nullptr;
  auto key = std::make_tuple(file.path, file.faceIndex, bold, italic);
  auto it = reg.faces.find(key);
  if (it != reg.faces.end()) return it->second.get();

  auto& bytes = reg.files[file.path];
  if (!bytes) {
    bytes = std::make_shared<std::vector<uint8_t>>();
    std::ifstream in(file.path, std::ios::binary | std::ios::ate);
    const auto size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size > 0) {
      bytes->resize(static_cast<size_t>(size));
      in.seekg(0);
      if (!in.read(reinterpret_cast<char*>(bytes->data()), size)) bytes->clear();
    }
  }
  FT_Face ftFace = nullptr;
  // Every style has its own FT_Face: cairo would otherwise share one face and its synthesis flags.
  if (bytes->empty() || FT_New_Memory_Face(reg.ft, bytes->data(), static_cast<FT_Long>(bytes->size()),
                                           file.faceIndex, &ftFace) != 0) {
    if (file.faceIndex == 0) return nullptr;
    return face("", bold, italic);  // a file without the mono face: use the regular one
  }
  std::unique_ptr<FontFace> f(new FontFace);
  f->ftFace_ = ftFace;
  f->cairoFace_ = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
  unsigned synth = 0;
  if (bold && !(ftFace->style_flags & FT_STYLE_FLAG_BOLD)) synth |= CAIRO_FT_SYNTHESIZE_BOLD;
  if (italic && !(ftFace->style_flags & FT_STYLE_FLAG_ITALIC)) synth |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
  if (synth) cairo_ft_font_face_set_synthesize(f->cairoFace_, synth);
  f->syntheticBold_ = (synth & CAIRO_FT_SYNTHESIZE_BOLD) != 0;
  const FontFace* result = f.get();
  reg.faces.emplace(key, std::move(f));
  return result;
}

const FontFace* FontLibrary::fallbackFace(bool bold, bool italic) { return face("", bold, italic); }

}  // namespace rt
