#include "rt/art/bundle_format.hpp"

#include <zlib.h>

#include <algorithm>
#include <set>

#include "rt/art/byte_io.hpp"

namespace rt::art {
namespace {

using io::FormatError;

enum SectionTag : std::uint8_t { kHeader = 1, kPictures = 2, kSymbols = 3 };
enum FilterTag : std::uint8_t { kGlow = 1, kColorMatrix = 2, kBlur = 3 };
constexpr std::size_t kFileHeaderSize = 12;

// ---- writing ----

void writeFilter(io::Writer& w, const Filter& f) {
  if (auto* g = std::get_if<GlowFilter>(&f)) {
    w.u8(kGlow);
    w.u32(g->color);
    w.f64(g->alpha);
    w.f64(g->blurX);
    w.f64(g->blurY);
    w.f64(g->strength);
    w.u8(g->inner);
    w.u8(g->knockout);
  } else if (auto* m = std::get_if<ColorMatrixFilter>(&f)) {
    w.u8(kColorMatrix);
    for (double v : m->matrix) w.f64(v);
  } else if (auto* b = std::get_if<BlurFilter>(&f)) {
    w.u8(kBlur);
    w.f64(b->blurX);
    w.f64(b->blurY);
  }
}

void writePlacement(io::Writer& w, const PlacementDef& p) {
  w.u32(p.key);
  w.u32(p.symbol);
  w.str(p.name);
  for (double v : {p.matrix.a, p.matrix.b, p.matrix.c, p.matrix.d, p.matrix.tx, p.matrix.ty}) w.f64(v);
  w.f64(p.alpha);
  w.u8(p.visible);
  w.u8(p.maskKey.has_value());
  if (p.maskKey) w.u32(*p.maskKey);
  w.u8(static_cast<std::uint8_t>(p.filters.size()));
  for (auto& f : p.filters) writeFilter(w, f);
}

bool samePlacements(const FrameDef& a, const FrameDef& b) {
  if (a.placements.size() != b.placements.size()) return false;
  for (std::size_t i = 0; i < a.placements.size(); ++i) {
    auto& x = a.placements[i];
    auto& y = b.placements[i];
    if (x.key != y.key || x.symbol != y.symbol || x.name != y.name || !(x.matrix == y.matrix) || x.alpha != y.alpha ||
        x.visible != y.visible || x.maskKey != y.maskKey || x.filters != y.filters)
      return false;
  }
  return true;
}

void writeTimeline(io::Writer& w, const TimelineDef& t) {
  std::set<int> labelled;
  for (auto& [l, f] : t.labels) labelled.insert(f);
  // Held frames (same content, nothing of their own) are written once with a repeat count.
  struct Run { std::size_t first; std::uint32_t repeat; };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < t.frames.size(); ++i) {
    auto& f = t.frames[i];
    const bool holds = !runs.empty() && !f.action && f.sound.empty() && !labelled.count(static_cast<int>(i) + 1) &&
                       !t.frames[runs.back().first].action && samePlacements(t.frames[runs.back().first], f);
    if (holds) ++runs.back().repeat;
    else runs.push_back({i, 1});
  }
  w.u32(static_cast<std::uint32_t>(runs.size()));
  for (auto& run : runs) {
    auto& f = t.frames[run.first];
    w.u32(run.repeat);
    w.u8(f.action.has_value());
    if (f.action) {
      w.u8(static_cast<std::uint8_t>(f.action->kind));
      w.i32(f.action->frame);
      w.str(f.action->label);
    }
    w.str(f.sound);
    w.u32(static_cast<std::uint32_t>(f.placements.size()));
    for (auto& p : f.placements) writePlacement(w, p);
  }
  w.u32(static_cast<std::uint32_t>(t.labels.size()));
  for (auto& [l, f] : t.labels) {
    w.str(l);
    w.u32(static_cast<std::uint32_t>(f));
  }
}

// Coordinates carried by the drawing commands that hold nothing else; reader and writer agree on it.
int coordinateCount(GraphicsOp::Kind kind) {
  using K = GraphicsOp::Kind;
  switch (kind) {
    case K::MoveTo:
    case K::LineTo: return 2;
    case K::CurveTo:
    case K::Rect:
    case K::Ellipse: return 4;
    case K::RoundRect: return 6;
    case K::Circle: return 3;
    default: return 0;
  }
}

void writeOp(io::Writer& w, const GraphicsOp& op) {
  using K = GraphicsOp::Kind;
  w.u8(static_cast<std::uint8_t>(op.kind));
  auto vs = [&](int n) {
    for (int i = 0; i < n; ++i) w.f64(op.v[i]);
  };
  switch (op.kind) {
    case K::LineStyle: vs(1); w.u32(op.color); w.f64(op.alpha); break;
    case K::Fill: w.u32(op.color); w.f64(op.alpha); break;
    case K::LinearGradient:
    case K::RadialGradient:
      w.u8(static_cast<std::uint8_t>(op.stops.size()));
      for (auto& s : op.stops) { w.f64(s.ratio); w.u32(s.color); w.f64(s.alpha); }
      vs(5);
      break;
    case K::BitmapFill: w.u32(op.picture); vs(6); w.u8(op.repeat); w.u8(op.smooth); break;
    case K::EndFill: break;
    default: vs(coordinateCount(op.kind)); break;
  }
}

void writeText(io::Writer& w, const TextDef& t) {
  w.str(t.text);
  w.u8(t.html);
  w.u8(static_cast<std::uint8_t>(t.type));
  w.u8(t.password);
  w.u8(t.multiline);
  w.u8(t.wordWrap);
  w.u8(t.selectable);
  w.u8(static_cast<std::uint8_t>(t.autoSize));
  w.i32(t.maxChars);
  w.str(t.restrict);
  w.u8(t.border);
  w.u32(t.borderColor);
  w.u8(t.background);
  w.u32(t.backgroundColor);
  w.f64(t.width);
  w.f64(t.height);
  auto& f = t.format;
  w.str(f.font);
  w.f64(f.size);
  w.u32(f.color);
  w.u8(f.bold);
  w.u8(f.italic);
  w.u8(f.underline);
  w.u8(static_cast<std::uint8_t>(f.align));
  for (double v : {f.letterSpacing, f.leading, f.leftMargin, f.rightMargin, f.indent}) w.f64(v);
}

void writeSymbol(io::Writer& w, const SymbolDef& s) {
  w.str(s.name);
  w.u8(static_cast<std::uint8_t>(s.kind));
  switch (s.kind) {
    case SymbolKind::Clip: writeTimeline(w, s.timeline); break;
    case SymbolKind::Shape:
      w.u32(static_cast<std::uint32_t>(s.shape.size()));
      for (auto& op : s.shape) writeOp(w, op);
      break;
    case SymbolKind::Text: writeText(w, s.text); break;
    case SymbolKind::Button:
      for (auto& st : s.button.states) w.i32(st ? static_cast<std::int32_t>(*st) : -1);
      break;
    case SymbolKind::Bitmap: w.u32(s.bitmap.picture); w.u8(s.bitmap.smoothing); break;
  }
}

template <class F>
void section(io::Writer& body, std::uint8_t tag, F&& fill) {
  body.u8(tag);
  const auto at = body.reserveU32();
  const auto start = body.bytes.size();
  fill();
  body.patchU32(at, static_cast<std::uint32_t>(body.bytes.size() - start));
}

// ---- reading ----

class Decoder {
 public:
  explicit Decoder(const ReadLimits& l) : lim_(l) {}

  BundleData run(std::span<const std::uint8_t> body) {
    io::Reader r(body, lim_.maxStringLength);
    BundleData d;
    int stage = 0;  // sections must come in order: header, pictures, symbols
    while (!r.atEnd()) {
      const auto tag = r.u8();
      const auto len = r.u32();
      io::Reader s(r.take(len), lim_.maxStringLength);
      if (tag == kHeader || tag == kPictures || tag == kSymbols) {
        if (tag != stage + 1) throw FormatError("sections out of order");
        stage = tag;
        if (tag == kHeader) header(s, d);
        if (tag == kPictures) pictures(s, d);
        if (tag == kSymbols) symbols(s, d);
        if (!s.atEnd()) throw FormatError("section longer than its content");
      }
      // Any other tag belongs to a later version; its length lets us step over it.
    }
    if (stage != kSymbols) throw FormatError("missing section");
    if (d.mainSymbol >= d.symbols.size() || d.symbols[d.mainSymbol].kind != SymbolKind::Clip)
      throw FormatError("main symbol is not a clip");
    return d;
  }

 private:
  void header(io::Reader& r, BundleData& d) {
    d.frameRate = r.f64();
    if (d.frameRate <= 0 || d.frameRate > 240) throw FormatError("frame rate out of range");
    d.mainSymbol = r.u32();
  }

  void pictures(io::Reader& r, BundleData& d) {
    const auto n = r.count(lim_.maxPictures, 13, "pictures");
    d.pictures.resize(n);
    for (auto& p : d.pictures) {
      const auto f = r.u8();
      if (f < 1 || f > 3) throw FormatError("unknown picture format");
      p.format = static_cast<PictureDef::Format>(f);
      p.width = r.i32();
      p.height = r.i32();
      if (p.width < 0 || p.height < 0 || p.width > lim_.maxPictureSide || p.height > lim_.maxPictureSide)
        throw FormatError("picture size out of range");
      const auto len = r.u32();
      if (len > lim_.maxPictureBytes) throw FormatError("picture too large");
      auto b = r.take(len);
      p.bytes.assign(b.begin(), b.end());
    }
  }

  void symbols(io::Reader& r, BundleData& d) {
    const auto n = r.count(lim_.maxSymbols, 5, "symbols");
    d.symbols.resize(n);
    depth_.assign(n, 1);
    cost_.assign(n, 1);
    for (std::uint32_t i = 0; i < n; ++i) symbol(r, d, i);
  }

  std::uint32_t ref(io::Reader& r, std::uint32_t self) {
    const auto s = r.u32();
    // Only earlier symbols: this keeps the graph acyclic, so no symbol can contain itself.
    if (s >= self) throw FormatError("symbol reference not to an earlier symbol");
    return s;
  }

  void uses(std::uint32_t self, std::uint32_t child) {
    depth_[self] = std::max(depth_[self], depth_[child] + 1);
    if (depth_[self] > lim_.maxDepth) throw FormatError("nesting too deep");
  }

  void symbol(io::Reader& r, BundleData& d, std::uint32_t i) {
    auto& s = d.symbols[i];
    s.name = r.str();
    const auto k = r.u8();
    if (k < 1 || k > 5) throw FormatError("unknown symbol kind");
    s.kind = static_cast<SymbolKind>(k);
    switch (s.kind) {
      case SymbolKind::Clip: timeline(r, s.timeline, i); break;
      case SymbolKind::Shape: shape(r, s.shape, d); break;
      case SymbolKind::Text: text(r, s.text); break;
      case SymbolKind::Button: {
        std::uint64_t cost = 1;
        for (auto& st : s.button.states) {
          const auto v = r.i32();
          if (v < -1 || v >= static_cast<std::int32_t>(i)) throw FormatError("button state not an earlier symbol");
          if (v >= 0) {
            st = static_cast<std::uint32_t>(v);
            uses(i, *st);
            cost += cost_[*st];
          }
        }
        setCost(i, cost);
        break;
      }
      case SymbolKind::Bitmap:
        s.bitmap.picture = r.u32();
        if (s.bitmap.picture >= d.pictures.size()) throw FormatError("bitmap picture out of range");
        s.bitmap.smoothing = r.flag();
        break;
    }
  }

  void setCost(std::uint32_t i, std::uint64_t c) {
    if (c > lim_.maxInstanceCost) throw FormatError("instance builds too many objects");
    cost_[i] = c;
  }

  Filter filter(io::Reader& r) {
    switch (r.u8()) {
      case kGlow: {
        GlowFilter g;
        g.color = r.u32();
        g.alpha = r.f64();
        g.blurX = r.f64();
        g.blurY = r.f64();
        g.strength = r.f64();
        g.inner = r.flag();
        g.knockout = r.flag();
        return g;
      }
      case kColorMatrix: {
        ColorMatrixFilter m;
        for (double& v : m.matrix) v = r.f64();
        return m;
      }
      case kBlur: {
        BlurFilter b;
        b.blurX = r.f64();
        b.blurY = r.f64();
        return b;
      }
      default: throw FormatError("unknown filter");
    }
  }

  PlacementDef placement(io::Reader& r, std::uint32_t self) {
    PlacementDef p;
    p.key = r.u32();
    p.symbol = ref(r, self);
    p.name = r.str();
    p.matrix = {r.f64(), r.f64(), r.f64(), r.f64(), r.f64(), r.f64()};
    p.alpha = r.f64();
    p.visible = r.flag();
    if (r.flag()) p.maskKey = r.u32();
    const auto nf = r.u8();
    if (nf > lim_.maxFilters) throw FormatError("too many filters");
    for (int i = 0; i < nf; ++i) p.filters.push_back(filter(r));
    return p;
  }

  void timeline(io::Reader& r, TimelineDef& t, std::uint32_t self) {
    const auto runs = r.count(lim_.maxFrames, 13, "frames");
    std::uint64_t frameCost = 1;
    for (std::uint32_t i = 0; i < runs; ++i) {
      const auto repeat = r.u32();
      if (repeat == 0 || repeat > lim_.maxFrames - t.frames.size()) throw FormatError("too many frames");
      FrameDef f;
      if (r.flag()) {
        FrameAction a;
        const auto k = r.u8();
        if (k > static_cast<std::uint8_t>(FrameAction::Kind::GotoAndPlay)) throw FormatError("unknown frame action");
        a.kind = static_cast<FrameAction::Kind>(k);
        a.frame = r.i32();
        a.label = r.str();
        f.action = std::move(a);
      }
      f.sound = r.str();
      const auto np = r.count(lim_.maxPlacementsPerFrame, 67, "placements");
      std::set<std::uint32_t> keys;
      std::uint64_t cost = 1;
      for (std::uint32_t j = 0; j < np; ++j) {
        auto p = placement(r, self);
        if (!keys.insert(p.key).second) throw FormatError("placement key twice on one frame");
        uses(self, p.symbol);
        cost += cost_[p.symbol];
        f.placements.push_back(std::move(p));
      }
      for (auto& p : f.placements)
        if (p.maskKey && (*p.maskKey == p.key || !keys.count(*p.maskKey))) throw FormatError("mask not on the frame");
      frameCost = std::max(frameCost, cost);
      placements_ += static_cast<std::uint64_t>(np) * repeat;
      if (placements_ > lim_.maxTotalPlacements) throw FormatError("too many placements");
      frames_ += repeat;
      if (frames_ > lim_.maxTotalFrames) throw FormatError("too many frames in the bundle");
      t.frames.push_back(std::move(f));
      for (std::uint32_t k = 1; k < repeat; ++k) {
        FrameDef held;
        held.placements = t.frames.back().placements;
        t.frames.push_back(std::move(held));
      }
    }
    if (t.frames.empty()) throw FormatError("clip without frames");
    setCost(self, frameCost);
    const int total = static_cast<int>(t.frames.size());
    for (auto& f : t.frames)
      if (f.action && f.action->kind != FrameAction::Kind::Stop && f.action->kind != FrameAction::Kind::Play &&
          f.action->label.empty() && (f.action->frame < 1 || f.action->frame > total))
        throw FormatError("goto past the timeline");
    const auto nl = r.count(static_cast<std::uint32_t>(total), 8, "labels");
    for (std::uint32_t i = 0; i < nl; ++i) {
      auto l = r.str();
      const auto f = r.u32();
      if (f < 1 || f > static_cast<std::uint32_t>(total)) throw FormatError("label past the timeline");
      t.labels.emplace_back(std::move(l), static_cast<int>(f));
    }
  }

  void shape(io::Reader& r, std::vector<GraphicsOp>& ops, const BundleData& d) {
    const auto n = r.count(lim_.maxGraphicsOps - ops_, 1, "graphics commands");
    ops_ += n;
    using K = GraphicsOp::Kind;
    for (std::uint32_t opIndex = 0; opIndex < n; ++opIndex) {
      auto& op = ops.emplace_back();
      const auto k = r.u8();
      if (k < 1 || k > static_cast<std::uint8_t>(K::Ellipse)) throw FormatError("unknown graphics command");
      op.kind = static_cast<K>(k);
      auto vs = [&](int count) {
        for (int i = 0; i < count; ++i) op.v[i] = r.f64();
      };
      switch (op.kind) {
        case K::LineStyle: vs(1); op.color = r.u32(); op.alpha = r.f64(); break;
        case K::Fill: op.color = r.u32(); op.alpha = r.f64(); break;
        case K::LinearGradient:
        case K::RadialGradient: {
          const auto ns = r.u8();
          if (ns > lim_.maxGradientStops) throw FormatError("too many gradient stops");
          for (int i = 0; i < ns; ++i) {
            GradientStop s{};
            s.ratio = r.f64();
            s.color = r.u32();
            s.alpha = r.f64();
            op.stops.push_back(s);
          }
          vs(5);
          break;
        }
        case K::BitmapFill:
          op.picture = r.u32();
          if (op.picture >= d.pictures.size()) throw FormatError("bitmap fill picture out of range");
          vs(6);
          op.repeat = r.flag();
          op.smooth = r.flag();
          break;
        case K::EndFill: break;
        default: vs(coordinateCount(op.kind)); break;
      }
    }
  }

  void text(io::Reader& r, TextDef& t) {
    t.text = r.str();
    t.html = r.flag();
    const auto type = r.u8();
    if (type > 1) throw FormatError("unknown text field type");
    t.type = static_cast<TextFieldType>(type);
    t.password = r.flag();
    t.multiline = r.flag();
    t.wordWrap = r.flag();
    t.selectable = r.flag();
    const auto as = r.u8();
    if (as > 3) throw FormatError("unknown auto size");
    t.autoSize = static_cast<TextAutoSize>(as);
    t.maxChars = r.i32();
    if (t.maxChars < 0) throw FormatError("negative max chars");
    t.restrict = r.str();
    t.border = r.flag();
    t.borderColor = r.u32();
    t.background = r.flag();
    t.backgroundColor = r.u32();
    t.width = r.f64();
    t.height = r.f64();
    if (t.width < 0 || t.height < 0 || t.width > 1e5 || t.height > 1e5) throw FormatError("text box out of range");
    auto& f = t.format;
    f.font = r.str();
    f.size = r.f64();
    if (f.size <= 0 || f.size > 1000) throw FormatError("font size out of range");
    f.color = r.u32();
    f.bold = r.flag();
    f.italic = r.flag();
    f.underline = r.flag();
    const auto al = r.u8();
    if (al > 3) throw FormatError("unknown alignment");
    f.align = static_cast<TextAlign>(al);
    for (double* v : {&f.letterSpacing, &f.leading, &f.leftMargin, &f.rightMargin, &f.indent}) *v = r.f64();
  }

  const ReadLimits& lim_;
  std::vector<int> depth_;
  std::vector<std::uint64_t> cost_;
  std::uint64_t placements_ = 0, ops_ = 0, frames_ = 0;
};

}  // namespace

const char* toString(SymbolKind k) {
  switch (k) {
    case SymbolKind::Clip: return "clip";
    case SymbolKind::Shape: return "shape";
    case SymbolKind::Text: return "text";
    case SymbolKind::Button: return "button";
    case SymbolKind::Bitmap: return "bitmap";
  }
  return "?";
}

Bytes encodeBundle(const BundleData& d, bool deflate) {
  io::Writer body;
  section(body, kHeader, [&] {
    body.f64(d.frameRate);
    body.u32(d.mainSymbol);
  });
  section(body, kPictures, [&] {
    body.u32(static_cast<std::uint32_t>(d.pictures.size()));
    for (auto& p : d.pictures) {
      body.u8(static_cast<std::uint8_t>(p.format));
      body.i32(p.width);
      body.i32(p.height);
      body.blob(p.bytes);
    }
  });
  section(body, kSymbols, [&] {
    body.u32(static_cast<std::uint32_t>(d.symbols.size()));
    for (auto& s : d.symbols) writeSymbol(body, s);
  });

  io::Writer file;
  for (char c : kBundleMagic) file.u8(static_cast<std::uint8_t>(c));
  file.u16(kBundleVersion);
  file.u16(deflate ? 1 : 0);
  file.u32(static_cast<std::uint32_t>(body.bytes.size()));
  if (!deflate) {
    file.bytes.insert(file.bytes.end(), body.bytes.begin(), body.bytes.end());
    return file.bytes;
  }
  uLongf bound = compressBound(static_cast<uLong>(body.bytes.size()));
  file.bytes.resize(kFileHeaderSize + bound);
  if (compress2(file.bytes.data() + kFileHeaderSize, &bound, body.bytes.data(), static_cast<uLong>(body.bytes.size()),
                9) != Z_OK)
    return {};
  file.bytes.resize(kFileHeaderSize + bound);
  return file.bytes;
}

DecodeResult decodeBundle(std::span<const std::uint8_t> file, const ReadLimits& limits) {
  DecodeResult result;
  try {
    if (file.size() > limits.maxFileSize) throw FormatError("file too large");
    io::Reader head(file, 0);
    for (char c : kBundleMagic)
      if (head.u8() != static_cast<std::uint8_t>(c)) throw FormatError("not an art bundle");
    if (head.u16() != kBundleVersion) throw FormatError("unsupported bundle version");
    const auto flags = head.u16();
    if (flags > 1) throw FormatError("unknown bundle flags");
    const auto bodySize = head.u32();
    if (bodySize > limits.maxBodySize) throw FormatError("body too large");
    auto rest = file.subspan(kFileHeaderSize);
    // Deflate cannot expand more than about 1032:1; a larger claim is a lie, refused before allocating.
    if ((flags & 1) && bodySize > rest.size() * 1032 + 64) throw FormatError("body size implausible");
    Bytes inflated;
    std::span<const std::uint8_t> body = rest;
    if (flags & 1) {
      inflated.resize(bodySize);
      uLongf got = bodySize;
      uLong used = static_cast<uLong>(rest.size());
      const int z = uncompress2(inflated.data(), &got, rest.data(), &used);
      // Z_BUF_ERROR here means more data than declared, or a cut stream: both are faults.
      if (z != Z_OK || got != bodySize || used != rest.size()) throw FormatError("corrupt or truncated body");
      body = inflated;
    } else if (rest.size() != bodySize) {
      throw FormatError("body size mismatch");
    }
    result.data = Decoder(limits).run(body);
    result.ok = true;
  } catch (const FormatError& e) {
    result.error = e.what();
    result.data = {};
  }
  return result;
}

}  // namespace rt::art
