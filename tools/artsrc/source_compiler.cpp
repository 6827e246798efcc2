/*
 * Compiles an XML description of art into a BundleData with its symbols, pictures and main clip.
 * The declarations of the bundle and its libraries are gathered first and compiled afterwards, so
 * a symbol may use one that is declared later. Frame content is read into Elems, key frames are
 * spread over single frames, and the placements then get keys that say which instance lives on
 * from frame to frame. Symbols and pictures are referred to by their position in the shared
 * output, so entries are only ever appended. Errors are thrown with the XML node at fault and
 * turned into messages with file and line in one place, run().
 */
#include "artsrc/source_compiler.hpp"

#include <algorithm>
#include <cstring>
#include <deque>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "rt/art/picture_decode.hpp"
#include "artsrc/source_internal.hpp"

namespace artsrc {
using namespace rt;
using namespace rt::art;
namespace {

namespace fs = std::filesystem;
using source::SourceError;
using source::number;
using source::boolean;

// Distance between the keys of new neighbours when nothing follows them, leaving room for
// instances that later frames insert between.
constexpr std::uint32_t kKeyStep = 1u << 16;

// Returns false if the file can't be opened or a read fails part way; out may then hold part of
// the content.
bool readFile(const fs::path& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[65536];
  std::size_t n;
  out.clear();
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}
// Frame numbers are checked against this before a timeline is allocated, as that takes one entry
// per frame.
constexpr int kMaxFrames = 20000;

// Keeps the source text beside its tree because error messages count line breaks in it.
struct Doc {
  fs::path path;
  std::string text;
  pugi::xml_document xml;
};

// One instance on one frame before keys are known: `id` says which instance it continues.
struct Elem {
  // "n:" and the name for a named instance. Unnamed ones get the symbol and a counter, so "a:12#1"
  // is the second unnamed copy of symbol 12 in that content.
  std::string id;
  std::string name;
  std::uint32_t symbol = 0;
  double x = 0, y = 0, sx = 1, sy = 1, rot = 0, alpha = 1;
  bool visible = true;
  std::vector<Filter> filters;
  // Name of another instance on the same frame; assignKeys turns it into that instance's key.
  std::string mask;
  pugi::xml_node node;
};

// The elements stand on all frames of the key frame, while the action and the sound go on its
// first frame only.
struct Content {
  std::vector<Elem> elems;
  std::optional<FrameAction> action;
  std::string sound;
};

struct KeyFrame {
  int first = 1, last = 0;  // last 0: until the next key frame
  // After an explicit end the frames up to the next key frame stay empty: with 1 to 3 and the next
  // at 6, frames 4 and 5 show nothing.
  bool explicitLast = false;
  bool tween = false;
  std::string label;
  Content content;
  pugi::xml_node node;
};

ColorMatrixFilter brightness(double amount) {
  // amount in -1..1: shifts every channel towards white or black.
  ColorMatrixFilter f;
  // Goes into the offset column of the three colour rows; the alpha row is left alone. An amount
  // of 0.12 adds 0.12 * 255 * 0.6 = 18.36 to each channel.
  const double off = amount * 255 * 0.6;
  for (int row = 0; row < 3; ++row) f.matrix[row * 5 + 4] = off;
  return f;
}

// Good for one run: the output and the dependencies are moved out at the end.
class Compiler {
 public:
  explicit Compiler(const CompileOptions& o) : opt_(o) {}

  CompileResult run(std::string_view xml, const fs::path& name) {
    CompileResult r;
    try {
      Doc& doc = parse(std::string(xml), name);
      auto root = doc.xml.document_element();
      if (std::strcmp(root.name(), "bundle") != 0) throw SourceError(root, "the root element must be <bundle>");
      out_.frameRate = number(root, "fps", 24);
      if (out_.frameRate <= 0 || out_.frameRate > 240) throw SourceError(root, "fps out of range");
      pugi::xml_node main;
      gather(root, main);
      // Compiles all declared symbols, even those that main never places. The empty node is enough
      // here because these names are known to be declared.
      for (auto& n : order_) symbolIndex(n, {});
      // A bundle without <main> still gets a main symbol, a clip with one empty frame.
      out_.mainSymbol = main ? compileClip(main, "") : emptyClip();
      r.data = std::move(out_);
      r.ok = true;
    } catch (const SourceError& e) {
      // The position is worked out here, while the documents that the node belongs to are still
      // held.
      r.error = where(e.node) + e.what();
    } catch (const std::exception& e) {
      r.error = name.string() + ": " + e.what();
    }
    // Handed over on failure too, so the caller learns which files had been read by then.
    r.dependencies = std::move(deps_);
    return r;
  }

  Doc& parse(std::string text, const fs::path& path) {
    auto& d = docs_.emplace_back();
    d.path = path;
    d.text = std::move(text);
    // By default pugixml drops text made up of blanks only. This option keeps it where it is an
    // element's sole child, as in <b> </b> within html text.
    auto res = d.xml.load_buffer(d.text.data(), d.text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    // No node exists yet for a SourceError, so the line number is put into the message itself.
    if (!res) throw std::runtime_error("line " + std::to_string(lineOf(d, res.offset)) + ": " + res.description());
    return d;
  }

 private:
  static int lineOf(const Doc& d, std::ptrdiff_t offset) {
    offset = std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(d.text.size()));
    return 1 + static_cast<int>(std::count(d.text.begin(), d.text.begin() + offset, '\n'));
  }

  // Finds the document by its root. An empty node matches none, and where() then gives no
  // position.
  const Doc* docOf(pugi::xml_node n) const {
    for (auto& d : docs_)
      if (n.root() == d.xml) return &d;
    return nullptr;
  }

  std::string where(pugi::xml_node n) const {
    const Doc* d = docOf(n);
    if (!d) return "";
    return d->path.string() + ":" + std::to_string(lineOf(*d, n.offset_debug())) + ": ";
  }

  // ---- documents, includes, symbol names ----

  void gather(pugi::xml_node root, pugi::xml_node& main) {
    // Only collects; nothing is compiled until all names are known. <main> is accepted directly
    // under <bundle>, so in a library it ends in the error below.
    for (auto c : root.children()) {
      if (c.type() != pugi::node_element) continue;
      const std::string e = c.name();
      if (e == "include") include(c);
      else if (e == "symbol") declare(c);
      else if (e == "main" && std::strcmp(root.name(), "bundle") == 0) {
        if (main) throw SourceError(c, "a bundle has one <main>");
        main = c;
      } else throw SourceError(c, "unexpected <" + e + "> here");
    }
  }

  void include(pugi::xml_node n) {
    const std::string lib = n.attribute("lib").value();
    if (lib.empty()) throw SourceError(n, "<include> needs lib");
    // Refuses two dots anywhere in the name, so "a..b" is turned down as well.
    if (lib.find("..") != std::string::npos) throw SourceError(n, "library names stay inside the library folder");
    const fs::path file = opt_.libDir / (lib + ".xml");
    std::error_code ec;
    const fs::path canon = fs::weakly_canonical(file, ec);
    // The path is recorded before the file is read, so two libraries that include each other stop
    // here instead of recursing without end.
    if (!included_.insert(canon.string()).second) return;  // each library once, also across nested includes
    std::string text;
    if (!readFile(file, text)) throw SourceError(n, "library not found: " + file.string());
    deps_.push_back(file);
    Doc& d = parse(std::move(text), file);
    auto root = d.xml.document_element();
    if (std::strcmp(root.name(), "library") != 0) throw SourceError(root, "a library's root element must be <library>");
    pugi::xml_node none;
    gather(root, none);
  }

  // The bundle and its libraries share one set of names. The separate list keeps the order of
  // declaration, which the map, sorted by name, would lose.
  void declare(pugi::xml_node n) {
    const std::string name = n.attribute("name").value();
    if (name.empty()) throw SourceError(n, "<symbol> needs a name");
    if (!declared_.emplace(name, n).second) throw SourceError(n, "symbol defined twice: " + name);
    order_.push_back(name);
  }

  // Compiles a symbol on first use and remembers its index. While it is being compiled its name
  // stays in busy_, so if A places B and B places A, the second request for A is an error. Parts
  // are finished before the symbol that uses them and so have lower indices.
  std::uint32_t symbolIndex(const std::string& name, pugi::xml_node from) {
    if (auto it = done_.find(name); it != done_.end()) return it->second;
    auto it = declared_.find(name);
    if (it == declared_.end()) throw SourceError(from, "unknown symbol: " + name);
    if (!busy_.insert(name).second) throw SourceError(from, "symbol contains itself: " + name);
    const auto index = compileSymbol(it->second, name);
    busy_.erase(name);
    done_[name] = index;
    return index;
  }

  // ---- symbols ----

  std::uint32_t add(SymbolDef s) {
    // Identical anonymous shapes and pictures become one symbol (and one instance on held frames).
    std::string key;
    // Named symbols, texts, clips and buttons are never shared. The same text written in two key
    // frames is therefore two symbols, and its instance is replaced at the second one.
    if (s.name.empty() && s.kind == SymbolKind::Shape) key = "S" + shapeKey(s.shape);
    if (s.name.empty() && s.kind == SymbolKind::Bitmap)
      key = "B" + std::to_string(s.bitmap.picture) + (s.bitmap.smoothing ? "s" : "");
    if (!key.empty())
      if (auto it = shared_.find(key); it != shared_.end()) return it->second;
    out_.symbols.push_back(std::move(s));
    const auto index = static_cast<std::uint32_t>(out_.symbols.size() - 1);
    if (!key.empty()) shared_[key] = index;
    return index;
  }

  static std::string shapeKey(const std::vector<GraphicsOp>& ops) {
    std::ostringstream o;
    // 17 digits keep different doubles different in the key. A field added to GraphicsOp must be
    // written here too, or shapes that differ only in it would be merged.
    o.precision(17);
    for (auto& op : ops) {
      o << static_cast<int>(op.kind) << ':' << op.color << ':' << op.alpha;
      for (double v : op.v) o << ',' << v;
      for (auto& s : op.stops) o << ';' << s.ratio << '/' << s.color << '/' << s.alpha;
      o << '|';
    }
    return o.str();
  }

  std::uint32_t compileSymbol(pugi::xml_node n, const std::string& name) {
    std::string kind = n.attribute("kind").value();
    // Without a kind, an <up> child or a style attribute makes the symbol a button; otherwise it
    // is a clip.
    if (kind.empty()) kind = n.child("up") || n.attribute("style") ? "button" : "clip";
    if (kind == "clip") return compileClip(n, name);
    if (kind == "button") return compileButton(n, name);
    SymbolDef s;
    s.name = name;
    if (kind == "shape") {
      s.kind = SymbolKind::Shape;
      for (auto c : n.children())
        if (c.type() == pugi::node_element) {
          if (!source::isDrawing(c.name())) throw SourceError(c, std::string("not a drawing: <") + c.name() + ">");
          source::drawElement(c, s.shape);
        }
    } else if (kind == "text") {
      s.kind = SymbolKind::Text;
      s.text = textDef(n);
    } else if (kind == "bitmap") {
      s.kind = SymbolKind::Bitmap;
      s.bitmap = {picture(n), boolean(n, "smooth", true)};
    } else {
      throw SourceError(n, "unknown symbol kind: " + kind);
    }
    return add(std::move(s));
  }

  std::uint32_t emptyClip() {
    SymbolDef s;
    s.timeline.frames.resize(1);
    return add(std::move(s));
  }

  TextDef textDef(pugi::xml_node n) {
    TextDef t;
    t.html = boolean(n, "html", false);
    if (t.html) {
      std::ostringstream o;
      // The children are written out again as markup so that tags inside the text survive. The
      // plain branch takes just the element's first piece of text.
      for (auto c : n.children()) c.print(o, "", pugi::format_raw);
      t.text = o.str();
    } else {
      t.text = n.text().get();
    }
    // Pretty-printed sources indent their text; a leading or trailing line break is layout, not text.
    auto trimBreaks = [](std::string& s) {
      const auto b = s.find_first_not_of(" \t\r\n");
      if (b == std::string::npos) { s.clear(); return; }
      // Leading blanks go only if a line break is among them. A line break, indentation and "Name"
      // become "Name", while "  Name" written on one line keeps its two blanks.
      if (s.find_first_of("\r\n") < b) s.erase(0, b);
      const auto e = s.find_last_not_of(" \t\r\n");
      if (s.find_first_of("\r\n", e) != std::string::npos) s.erase(e + 1);
    };
    trimBreaks(t.text);
    t.width = number(n, "w", 100);
    // A size of 20 gives a default height of 20 * 1.4 + 4 = 32.
    t.height = number(n, "h", number(n, "size", 12) * 1.4 + 4);
    auto& f = t.format;
    if (auto a = n.attribute("font")) f.font = a.value();
    f.size = number(n, "size", 12);
    if (auto c = source::color(n, "color")) f.color = *c;
    f.bold = boolean(n, "bold", false);
    f.italic = boolean(n, "italic", false);
    f.underline = boolean(n, "underline", false);
    const std::string align = n.attribute("align").value();
    if (align == "center") f.align = TextAlign::Center;
    else if (align == "right") f.align = TextAlign::Right;
    else if (align == "justify") f.align = TextAlign::Justify;
    else if (!align.empty() && align != "left") throw SourceError(n, "align: left, center, right or justify");
    f.letterSpacing = number(n, "letterSpacing", 0);
    f.leading = number(n, "leading", 0);
    const std::string type = n.attribute("type").value();
    if (type == "input" || type == "password") t.type = TextFieldType::Input;
    else if (!type.empty() && type != "dynamic") throw SourceError(n, "type: dynamic, input or password");
    // Can be switched on by the type or by its own attribute.
    t.password = type == "password" || boolean(n, "password", false);
    t.multiline = boolean(n, "multiline", false);
    // The defaults here and on the next line build on multiline and type, so both must be read
    // before.
    t.wordWrap = boolean(n, "wrap", t.multiline);
    t.selectable = boolean(n, "selectable", t.type == TextFieldType::Input);
    const std::string autoSize = n.attribute("autosize").value();
    if (autoSize == "left") t.autoSize = TextAutoSize::Left;
    else if (autoSize == "center") t.autoSize = TextAutoSize::Center;
    else if (autoSize == "right") t.autoSize = TextAutoSize::Right;
    else if (!autoSize.empty() && autoSize != "none") throw SourceError(n, "autosize: none, left, center or right");
    t.maxChars = static_cast<int>(number(n, "maxChars", 0));
    t.restrict = n.attribute("restrict").value();
    // Giving a colour is what switches the border on; the background works the same way.
    if (auto c = source::color(n, "border")) { t.border = true; t.borderColor = *c; }
    if (auto c = source::color(n, "background")) { t.background = true; t.backgroundColor = *c; }
    return t;
  }

  std::uint32_t picture(pugi::xml_node n) {
    const std::string file = n.attribute("file").value();
    if (file.empty()) throw SourceError(n, "<" + std::string(n.name()) + "> needs file");
    const Doc* d = docOf(n);
    // A picture is looked for beside the document that names it, so libraries can carry their own.
    // The root folder is tried only if that file doesn't exist.
    fs::path path = (d ? d->path.parent_path() : fs::path()) / file;
    if (!fs::exists(path) && !opt_.rootDir.empty()) path = opt_.rootDir / file;
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    PictureDef p;
    if (ext == ".png") p.format = PictureDef::Format::Png;
    else if (ext == ".jpg" || ext == ".jpeg") p.format = PictureDef::Format::Jpeg;
    else if (ext == ".svg") p.format = PictureDef::Format::Svg;
    else throw SourceError(n, "pictures are .png, .jpg or .svg: " + file);
    // A vector picture stores the size it is wanted at. For the raster formats fitRaster applies w
    // and h as a scale instead.
    if (p.format == PictureDef::Format::Svg) {
      p.width = static_cast<int>(number(n, "w", 0));
      p.height = static_cast<int>(number(n, "h", 0));
    }
    // The size is part of the key: one .svg used at two sizes makes two pictures, while a .png is
    // stored once.
    const std::string key = fs::weakly_canonical(path).string() + "@" + std::to_string(p.width) + "x" +
                            std::to_string(p.height);
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    std::string bytes;
    if (!readFile(path, bytes)) throw SourceError(n, "picture not found: " + file);
    p.bytes.assign(bytes.begin(), bytes.end());
    deps_.push_back(path);
    // Decode now so a broken picture fails the build, not the child's screen.
    if (auto r = decodePicture(p, 8192); !r.pixels) throw SourceError(n, file + ": " + r.error);
    out_.pictures.push_back(std::move(p));
    const auto index = static_cast<std::uint32_t>(out_.pictures.size() - 1);
    pictures_[key] = index;
    return index;
  }

  // ---- buttons ----

  // One button state: a single plain element stands for itself, anything else becomes a clip.
  std::uint32_t stateSymbol(const Content& c, pugi::xml_node n) {
    // An element can stand for itself only if its placement adds nothing, because returning the
    // bare symbol drops position, scale, rotation, alpha, filters, visibility and name.
    if (c.elems.size() == 1) {
      auto& e = c.elems[0];
      if (e.x == 0 && e.y == 0 && e.sx == 1 && e.sy == 1 && e.rot == 0 && e.alpha == 1 && e.filters.empty() &&
          e.visible && e.name.empty())
        return e.symbol;
    }
    SymbolDef s;
    s.timeline = timelineOf({keyFrameOf(c, n)}, 1, n);
    return add(std::move(s));
  }

  // Over and down faces made from the up face: lighter, and darker pressed down a little.
  std::uint32_t tinted(std::uint32_t up, double amount, double dy) {
    // Wraps the up face in a one-frame clip with a brightness filter, so the face itself isn't
    // stored again.
    SymbolDef s;
    FrameDef f;
    PlacementDef p;
    p.key = kKeyStep;
    p.symbol = up;
    p.matrix = Matrix::translation(0, dy);
    p.filters.push_back(brightness(amount));
    f.placements.push_back(std::move(p));
    s.timeline.frames.push_back(std::move(f));
    return add(std::move(s));
  }

  Content styledFace(pugi::xml_node n) {
    const auto style = source::buttonStyle(n.attribute("style").value());
    if (!style) throw SourceError(n, std::string("unknown button style: ") + n.attribute("style").value());
    // With the default height of 70 the text size is 29.4 and the corner radius 28.
    const double w = number(n, "w", 180), h = number(n, "h", 70), size = number(n, "size", h * 0.42);
    const double r = number(n, "radius", h / 2.5);
    Content c;
    SymbolDef face;
    face.kind = SymbolKind::Shape;
    auto& ops = face.shape;
    using K = GraphicsOp::Kind;
    // Copies the values into the operation in the order given. There must be no more of them than
    // v can hold, since the index isn't checked.
    auto op = [&](K k, std::initializer_list<double> v, std::uint32_t colorValue = 0, double alpha = 1) {
      GraphicsOp o;
      o.kind = k;
      int i = 0;
      for (double x : v) o.v[i++] = x;
      o.color = colorValue;
      o.alpha = alpha;
      ops.push_back(o);
    };
    // A soft shadow, the body with its outline, and a highlight across the top half.
    op(K::LineStyle, {-1});
    op(K::Fill, {}, 0x000000, 0.18);
    // The last two numbers are the full width and height of the corner ellipse, hence twice the
    // radius. The shadow has the body's size, moved by 3 and 5, and is drawn first so that it lies
    // underneath.
    op(K::RoundRect, {3, 5, w, h, 2 * r, 2 * r});
    op(K::EndFill, {});
    op(K::LineStyle, {3}, style->line);
    op(K::Fill, {}, style->fill);
    op(K::RoundRect, {0, 0, w, h, 2 * r, 2 * r});
    op(K::EndFill, {});
    op(K::LineStyle, {-1});
    op(K::Fill, {}, 0xFFFFFF, 0.25);
    op(K::RoundRect, {6, 4, w - 12, h * 0.42, 2 * r * 0.8, 2 * r * 0.8});
    op(K::EndFill, {});
    Elem body;
    body.id = "a:face";
    body.symbol = add(std::move(face));
    c.elems.push_back(body);
    if (auto label = n.attribute("label"); label && *label.value()) {
      SymbolDef t;
      t.kind = SymbolKind::Text;
      t.text.text = label.value();
      t.text.format.size = size;
      t.text.format.color = style->text;
      t.text.format.bold = true;
      t.text.format.align = TextAlign::Center;
      if (auto f = n.attribute("font")) t.text.format.font = f.value();
      t.text.selectable = false;
      t.text.width = w;
      t.text.height = size * 1.4;
      Elem e;
      e.id = "n:label";
      e.name = "label";
      e.symbol = add(std::move(t));
      // Centres the text field vertically: at a height of 70 the field is 41.16 high and starts at
      // 14.42.
      e.y = (h - size * 1.4) / 2;
      c.elems.push_back(e);
    }
    return c;
  }

  std::uint32_t compileButton(pugi::xml_node n, const std::string& name) {
    std::array<std::optional<std::uint32_t>, 4> states;
    if (n.attribute("style")) {
      states[0] = stateSymbol(styledFace(n), n);
    } else {
      // The order gives the index in states, which the defaults below rely on.
      const char* names[] = {"up", "over", "down", "hit"};
      for (int k = 0; k < 4; ++k)
        if (auto c = n.child(names[k])) states[k] = stateSymbol(content(c), c);
      if (!states[0]) throw SourceError(n, "a button needs <up> (or a style)");
    }
    // Faces that weren't given are derived from up, which is certain to be set by now. A missing
    // hit area reuses the up symbol as it is.
    if (!states[1]) states[1] = tinted(*states[0], 0.12, 0);
    if (!states[2]) states[2] = tinted(*states[0], -0.15, 2);
    if (!states[3]) states[3] = states[0];
    SymbolDef s;
    s.name = name;
    s.kind = SymbolKind::Button;
    s.button.states = states;
    return add(std::move(s));
  }

  // ---- frame content ----

  Elem elemFor(pugi::xml_node n, std::uint32_t symbol, std::map<std::uint32_t, int>& anon) {
    Elem e;
    e.node = n;
    e.symbol = symbol;
    e.name = n.attribute("name").value();
    // The counter runs per symbol within one content. Unnamed copies of a symbol are therefore
    // matched between key frames by their order; a name makes the match independent of it.
    e.id = e.name.empty() ? "a:" + std::to_string(symbol) + "#" + std::to_string(anon[symbol]++) : "n:" + e.name;
    e.x = number(n, "x", 0);
    e.y = number(n, "y", 0);
    // Serves as the default for both axes: scale 2 with scaleX 3 gives 3 across and 2 down.
    const double s = number(n, "scale", 1);
    e.sx = number(n, "scaleX", s);
    e.sy = number(n, "scaleY", s);
    e.rot = number(n, "rotation", 0);
    e.alpha = number(n, "alpha", 1);
    e.visible = boolean(n, "visible", true);
    e.mask = n.attribute("mask").value();
    // Picks out the filters, kept in source order, and passes over other children, which belong to
    // the element's own content.
    for (auto c : n.children()) {
      const std::string f = c.name();
      if (f == "glow") {
        GlowFilter g;
        if (auto col = source::color(c, "color")) g.color = *col;
        g.alpha = number(c, "alpha", 1);
        g.blurX = g.blurY = number(c, "blur", 6);
        g.strength = number(c, "strength", 2);
        g.inner = boolean(c, "inner", false);
        e.filters.push_back(g);
      } else if (f == "blur") {
        BlurFilter b;
        b.blurX = number(c, "x", number(c, "blur", 4));
        b.blurY = number(c, "y", number(c, "blur", 4));
        e.filters.push_back(b);
      } else if (f == "brightness") {
        e.filters.push_back(brightness(number(c, "amount", 0.2)));
      } else if (f == "colormatrix") {
        ColorMatrixFilter m;
        // The values are separated by blanks. A comma stops the reading and leads to the error.
        std::istringstream in(c.attribute("values").value());
        for (double& v : m.matrix)
          if (!(in >> v)) throw SourceError(c, "colormatrix needs 20 values");
        e.filters.push_back(m);
      }
    }
    return e;
  }

  // Must name the same elements as the filter branches in elemFor: content() and inline shapes
  // skip what is listed here and leave it to elemFor to apply.
  static bool isFilter(const char* e) {
    for (const char* f : {"glow", "blur", "brightness", "colormatrix"})
      if (std::strcmp(e, f) == 0) return true;
    return false;
  }

  Content content(pugi::xml_node parent) {
    Content c;
    std::map<std::uint32_t, int> anon;
    std::vector<GraphicsOp> loose;  // consecutive bare drawings become one shape
    pugi::xml_node looseAt;
    // Runs before any other element and once at the end, which keeps the drawing order: a drawing,
    // a text and a drawing become a shape, a text and a second shape.
    auto flush = [&] {
      if (loose.empty()) return;
      SymbolDef s;
      s.kind = SymbolKind::Shape;
      s.shape = std::move(loose);
      // A moved-from vector has no guaranteed content, so it is emptied explicitly before the next
      // run of drawings.
      loose.clear();
      Elem e;
      e.node = looseAt;
      e.symbol = add(std::move(s));
      e.id = "a:" + std::to_string(e.symbol) + "#" + std::to_string(anon[e.symbol]++);
      c.elems.push_back(std::move(e));
    };
    for (auto n : parent.children()) {
      if (n.type() != pugi::node_element) continue;
      const std::string e = n.name();
      if (source::isDrawing(n.name())) {
        if (loose.empty()) looseAt = n;
        source::drawElement(n, loose);
        continue;
      }
      flush();
      if (e == "place") {
        const std::string sym = n.attribute("symbol").value();
        if (sym.empty()) throw SourceError(n, "<place> needs symbol");
        // May compile the placed symbol right here, and through it the symbols that it places in
        // turn.
        c.elems.push_back(elemFor(n, symbolIndex(sym, n), anon));
      } else if (e == "shape") {
        c.elems.push_back(elemFor(n, compileSymbolInline(n, "shape"), anon));
      } else if (e == "text") {
        SymbolDef s;
        s.kind = SymbolKind::Text;
        s.text = textDef(n);
        c.elems.push_back(elemFor(n, add(std::move(s)), anon));
      } else if (e == "bitmap") {
        SymbolDef s;
        s.kind = SymbolKind::Bitmap;
        s.bitmap = {picture(n), boolean(n, "smooth", true)};
        auto el = elemFor(n, add(std::move(s)), anon);
        fitRaster(n, el);
        c.elems.push_back(std::move(el));
      } else if (e == "button") {
        c.elems.push_back(elemFor(n, compileButton(n, ""), anon));
      } else if (e == "clip") {
        // The name attribute belongs to the instance, as elemFor reads it, so the inline clip is
        // compiled as an unnamed symbol. Inline buttons work the same way.
        c.elems.push_back(elemFor(n, compileClip(n, ""), anon));
      } else if (e == "stop" || e == "play" || e == "goto" || e == "gotoAndPlay" || e == "gotoAndStop") {
        if (c.action) throw SourceError(n, "one action per frame");
        FrameAction a;
        a.kind = e == "stop"          ? FrameAction::Kind::Stop
                 : e == "play"        ? FrameAction::Kind::Play
                 : e == "gotoAndStop" ? FrameAction::Kind::GotoAndStop
                                      : FrameAction::Kind::GotoAndPlay;
        if (a.kind != FrameAction::Kind::Stop && a.kind != FrameAction::Kind::Play) {
          a.label = n.attribute("label").value();
          // 0 stands for no frame given. Whether the target exists is checked in timelineOf, once
          // the clip's labels and length are known.
          a.frame = static_cast<int>(number(n, "frame", 0));
          if (a.label.empty() && a.frame < 1) throw SourceError(n, "a goto needs frame or label");
        }
        c.action = a;
      } else if (e == "sound") {
        c.sound = n.attribute("name").value();
      } else if (isFilter(n.name()) || e == "up" || e == "over" || e == "down" || e == "hit") {
        // read by the element that holds them
      } else {
        throw SourceError(n, "unexpected <" + e + "> in frame content");
      }
    }
    flush();
    // Names form the ids by which instances are followed, so two alike on one frame would end up
    // with the same key.
    std::set<std::string> names;
    for (auto& el : c.elems)
      if (!el.name.empty() && !names.insert(el.name).second)
        throw SourceError(el.node, "instance name twice on one frame: " + el.name);
    return c;
  }

  // Raster pictures placed with w/h are scaled to that size.
  void fitRaster(pugi::xml_node n, Elem& e) {
    const auto& p = out_.pictures[out_.symbols[e.symbol].bitmap.picture];
    if (p.format == PictureDef::Format::Svg) return;
    int pw = 0, ph = 0;
    if (!pictureSize(p, pw, ph) || pw <= 0 || ph <= 0) return;
    // Multiplies the scale already read: a picture 200 pixels wide with w 100 and scale 2 ends at
    // 2 * 0.5 = 1. An axis without its attribute is left as it was.
    if (n.attribute("w")) e.sx *= number(n, "w", pw) / pw;
    if (n.attribute("h")) e.sy *= number(n, "h", ph) / ph;
  }

  std::uint32_t compileSymbolInline(pugi::xml_node n, const char* kind) {
    SymbolDef s;
    if (std::strcmp(kind, "shape") == 0) {
      s.kind = SymbolKind::Shape;
      // Filters are allowed among the drawings but skipped, because elemFor puts them on the
      // placement.
      for (auto c : n.children())
        if (c.type() == pugi::node_element && source::isDrawing(c.name())) source::drawElement(c, s.shape);
        else if (c.type() == pugi::node_element && !isFilter(c.name()))
          throw SourceError(c, std::string("not a drawing: <") + c.name() + ">");
    }
    return add(std::move(s));
  }

  // ---- timelines ----

  KeyFrame keyFrameOf(Content c, pugi::xml_node n) {
    // The frame range keeps its defaults: it starts at 1 and is held until the timeline ends.
    KeyFrame k;
    k.content = std::move(c);
    k.node = n;
    return k;
  }

  std::uint32_t compileClip(pugi::xml_node n, const std::string& name) {
    std::vector<KeyFrame> keys;
    int next = 1;
    bool anyFrame = false;
    for (auto f : n.children("frame")) {
      anyFrame = true;
      KeyFrame k;
      k.node = f;
      // Without a number a frame starts right after the previous one: after 1 to 10 comes 11, and
      // after a frame 5 with no end comes 6.
      k.first = static_cast<int>(number(f, "n", number(f, "from", next)));
      if (k.first < next) throw SourceError(f, "frames must come in order without overlapping");
      if (f.attribute("to")) {
        k.last = static_cast<int>(number(f, "to", 0));
        k.explicitLast = true;
        if (k.last < k.first) throw SourceError(f, "to before from");
      }
      if (k.first > kMaxFrames || k.last > kMaxFrames) throw SourceError(f, "too many frames");
      k.label = f.attribute("label").value();
      const std::string tween = f.attribute("tween").value();
      k.tween = tween == "linear" || tween == "true";
      k.content = content(f);
      next = (k.explicitLast ? k.last : k.first) + 1;
      keys.push_back(std::move(k));
    }
    // A clip without <frame> elements is a single key frame made from its direct children.
    if (!anyFrame) keys.push_back(keyFrameOf(content(n), n));
    int total = static_cast<int>(number(n, "frames", 0));
    // The frames attribute can lengthen a clip but not cut it short. A last key frame without an
    // end is held through the added frames.
    for (auto& k : keys) total = std::max(total, k.explicitLast ? k.last : k.first);
    if (total > kMaxFrames) throw SourceError(n, "too many frames");
    SymbolDef s;
    s.name = name;
    s.timeline = timelineOf(std::move(keys), total, n);
    return add(std::move(s));
  }

  static PlacementDef placementOf(const Elem& e, const Elem* to, double t) {
    // Moving x from 10 at frame 1 to 30 at frame 5 gives t = 1/4 and x = 15 on frame 2.
    auto lerp = [t](double a, double b) { return a + (b - a) * t; };
    PlacementDef p;
    p.symbol = e.symbol;
    p.name = e.name;
    const Elem& b = to ? *to : e;
    // Angles are blended as plain numbers: from 350 to 10 the turn runs back through 180, not
    // across 0.
    const double rot = lerp(e.rot, b.rot);
    // Unrotated placements get the plain matrix, so written numbers come back exactly.
    p.matrix = rot == 0 ? Matrix{lerp(e.sx, b.sx), 0, 0, lerp(e.sy, b.sy), lerp(e.x, b.x), lerp(e.y, b.y)}
                        : Matrix::compose(lerp(e.x, b.x), lerp(e.y, b.y), lerp(e.sx, b.sx), lerp(e.sy, b.sy), rot);
    p.alpha = lerp(e.alpha, b.alpha);
    // Visibility, filters, name and symbol are not blended; they hold the start key frame's values
    // until the next one takes over.
    p.visible = e.visible;
    p.filters = e.filters;
    return p;
  }

  TimelineDef timelineOf(std::vector<KeyFrame> keys, int total, pugi::xml_node n) {
    TimelineDef t;
    t.frames.resize(static_cast<std::size_t>(total));
    // Both lists run parallel to the placements of each frame. The pointers lead into keys, which
    // must stay unchanged until assignKeys has finished.
    std::vector<std::vector<std::string>> ids(t.frames.size());
    std::vector<std::vector<const Elem*>> elems(t.frames.size());
    std::set<std::string> labels;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      auto& k = keys[i];
      const int nextFirst = i + 1 < keys.size() ? keys[i + 1].first : total + 1;
      if (k.explicitLast && k.last >= nextFirst) throw SourceError(k.node, "frame range runs into the next frame");
      const int last = k.explicitLast ? k.last : nextFirst - 1;
      if (!k.label.empty()) {
        if (!labels.insert(k.label).second) throw SourceError(k.node, "label twice: " + k.label);
        t.labels.emplace_back(k.label, k.first);
      }
      // A tween needs a following key frame to move towards; on the last one the elements simply
      // stand still.
      const KeyFrame* to = k.tween && i + 1 < keys.size() ? &keys[i + 1] : nullptr;
      for (int f = k.first; f <= last; ++f) {
        auto& fd = t.frames[static_cast<std::size_t>(f - 1)];
        // From key frame 1 to key frame 5, frame 3 is at 2/4. The value never reaches 1, since the
        // next key frame places its own elements.
        const double along = to ? static_cast<double>(f - k.first) / (to->first - k.first) : 0;
        // Partners are found by id. An element that has none in the next key frame keeps its place
        // during the tween.
        for (auto& e : k.content.elems) {
          const Elem* target = nullptr;
          if (to)
            for (auto& o : to->content.elems)
              if (o.id == e.id) target = &o;
          fd.placements.push_back(placementOf(e, target, along));
          ids[static_cast<std::size_t>(f - 1)].push_back(e.id);
          elems[static_cast<std::size_t>(f - 1)].push_back(&e);
        }
        if (f == k.first) {
          fd.action = k.content.action;
          fd.sound = k.content.sound;
        }
      }
    }
    // Done after all key frames are in, so a goto may name a label that comes later in the clip.
    for (auto& fd : t.frames)
      if (fd.action && !fd.action->label.empty() && !labels.count(fd.action->label))
        throw SourceError(n, "goto to a label this clip does not have: " + fd.action->label);
      else if (fd.action && fd.action->label.empty() && fd.action->frame > total)
        throw SourceError(n, "goto past the last frame");
    assignKeys(t, ids, elems, n);
    return t;
  }

  // Keys: an instance keeps its key while it stays on consecutive frames (so it stays the same
  // object), and keys rise with the drawing order. New instances get keys between their neighbours.
  static void assignKeys(TimelineDef& t, const std::vector<std::vector<std::string>>& ids,
                         const std::vector<std::vector<const Elem*>>& elems, pugi::xml_node n) {
    // Maps each id on the previous frame to its key. It is rebuilt per frame, so an instance that
    // is absent for one frame comes back as a new one.
    std::map<std::string, std::uint32_t> prev;
    // A new instance never takes a key that any earlier frame used: a goto that skips frames must
    // not mistake it for an instance of another symbol still standing from before.
    std::set<std::uint32_t> prevKeys;
    for (std::size_t f = 0; f < t.frames.size(); ++f) {
      auto& ps = t.frames[f].placements;
      const auto& fid = ids[f];
      for (auto& [id, k] : prev) prevKeys.insert(k);
      std::vector<std::optional<std::uint32_t>> keys(ps.size());
      // Keys are kept only while they rise along the drawing order. If A with 65536 and B with
      // 131072 swap places, B keeps its key and A gets a new one, 196608.
      std::uint32_t lastKept = 0;
      for (std::size_t i = 0; i < ps.size(); ++i)
        if (auto it = prev.find(fid[i]); it != prev.end() && it->second > lastKept && prev.count(fid[i]) &&
                                         out_symbolMatches(t, f, i, it->second))
          keys[i] = lastKept = it->second;
      std::uint32_t lo = 0;
      for (std::size_t i = 0; i < ps.size();) {
        if (keys[i]) { lo = *keys[i++]; continue; }
        // Finds the run of elements without a key, from i up to the next kept key or the end of
        // the list.
        std::size_t j = i;
        while (j < ps.size() && !keys[j]) ++j;
        // The upper limit is the next kept key or, at the end of the list, one step more than the
        // run needs. Three elements on a first frame get 65536, 131072 and 196608.
        const std::uint64_t hi = j < ps.size() ? *keys[j] : static_cast<std::uint64_t>(lo) + kKeyStep * (j - i + 1);
        if (hi > 0xFFFFFFFFull) throw SourceError(n, "too many instances in one clip");
        std::uint64_t k = lo;
        for (std::size_t m = i; m < j; ++m) {
          // Spreads the run evenly over the gap: one new instance between 65536 and 131072 gets
          // 98304.
          const std::uint64_t want = lo + (hi - lo) * (m - i + 1) / (j - i + 1);
          // Skipping used keys may have carried k past the even spacing, so it must rise by at
          // least one to keep the order.
          k = std::max(k + 1, want);
          while (k < hi && prevKeys.count(static_cast<std::uint32_t>(k))) ++k;
          // k must stay below the next kept key, or the drawing order would break.
          if (k >= hi) throw SourceError(elems[f][m]->node, "no room for this instance between its neighbours; name it or reorder");
          keys[m] = static_cast<std::uint32_t>(k);
        }
        lo = static_cast<std::uint32_t>(k);
        i = j;
      }
      prev.clear();
      for (std::size_t i = 0; i < ps.size(); ++i) {
        ps[i].key = *keys[i];
        prev[fid[i]] = *keys[i];
      }
      for (std::size_t i = 0; i < ps.size(); ++i)
        if (!elems[f][i]->mask.empty()) {
          // Runs after all keys of the frame are set, because the mask may be drawn later than the
          // element it masks. An element can't be its own mask.
          auto m = std::find_if(ps.begin(), ps.end(), [&](auto& p) { return p.name == elems[f][i]->mask; });
          if (m == ps.end() || m->key == ps[i].key)
            throw SourceError(elems[f][i]->node, "mask not on this frame: " + elems[f][i]->mask);
          ps[i].maskKey = m->key;
        }
    }
  }

  // A name reused for another symbol on the next frame is a new instance, not the old one.
  static bool out_symbolMatches(const TimelineDef& t, std::size_t f, std::size_t i, std::uint32_t key) {
    // Looks at the frame before, whose keys are already final because frames are handled in order.
    if (f == 0) return false;
    for (auto& p : t.frames[f - 1].placements)
      if (p.key == key) return p.symbol == t.frames[f].placements[i].symbol;
    return false;
  }

  CompileOptions opt_;
  BundleData out_;
  std::vector<fs::path> deps_;
  // A deque, because including a library adds a document while references to earlier ones are in
  // use, and those must not move.
  std::deque<Doc> docs_;
  std::set<std::string> included_;
  std::map<std::string, pugi::xml_node> declared_;
  std::vector<std::string> order_;
  std::map<std::string, std::uint32_t> done_;
  std::set<std::string> busy_;
  std::map<std::string, std::uint32_t> shared_;
  std::map<std::string, std::uint32_t> pictures_;
};

}  // namespace

// The name isn't opened. It appears in error messages, and its folder is where the pictures named
// in the text are looked for first.
CompileResult compileSourceText(std::string_view xml, const std::filesystem::path& name, const CompileOptions& options) {
  return Compiler(options).run(xml, name);
}

CompileResult compileSourceFile(const std::filesystem::path& source, const CompileOptions& options) {
  std::string text;
  if (!readFile(source, text)) {
    CompileResult r;
    r.error = source.string() + ": cannot read";
    return r;
  }
  auto r = compileSourceText(text, source, options);
  // The compiler lists only the libraries and pictures it read, so the source itself is added
  // here, in first place.
  r.dependencies.insert(r.dependencies.begin(), source);
  return r;
}

}  // namespace artsrc
