/*
 * Converts a BundleData to the bytes of a bundle file and back. The file is a 12-byte header and a
 * body of three tagged, length-prefixed sections, with the body optionally deflated as a whole.
 * Both directions run the same field templates, so the order of calls in a template is the byte
 * layout, and changing it changes the format. Decoder reads pictures before symbols and symbols in
 * index order, because each symbol is checked against what came before it. A FormatError thrown at
 * any depth ends the decoding and becomes the error text of the result.
 */
#include "rt/art/bundle_format.hpp"

#include <zlib.h>

#include <algorithm>
#include <optional>
#include <set>
#include <type_traits>

#include "rt/art/byte_io.hpp"

namespace rt::art {
namespace {

using io::FormatError;

// These values are stored in files. They must also stay consecutive from 1 in reading order,
// because Decoder::run expects each known tag to be the last one plus 1.
enum SectionTag : std::uint8_t { kHeader = 1, kPictures = 2, kSymbols = 3 };
// Stored before each filter's fields. A new filter type needs a tag here and a branch in both
// writeFilter and Decoder::filter.
enum FilterTag : std::uint8_t { kGlow = 1, kColorMatrix = 2, kBlur = 3 };
// Version takes 2 bytes, flags 2 and body size 4, which leaves 4 for the magic.
constexpr std::size_t kFileHeaderSize = 12;

// ---- the fields, described once ----
//
// Each record of the body is described once, as a function template over an archive: Out writes
// the fields of a const value, In reads them into a value. A check() sits right after the fields it
// judges, so the reader refuses a bad value before it reads on; the writer skips checks. Counts are
// fields too: count32/count8 write the size, or read it (bounded) and size the container.

class Out {
 public:
  explicit Out(io::Writer& w) : w_(w) {}
  // The shared templates ask both archives for limits. Here they are defaults that end up in
  // ignored parameters, so writing enforces none of them.
  const ReadLimits& lim() const { return lim_; }

  void u8(std::uint8_t v) { w_.u8(v); }
  void u32(std::uint32_t v) { w_.u32(v); }
  void i32(std::int32_t v) { w_.i32(v); }
  void f64(double v) { w_.f64(v); }
  void flag(bool v) { w_.u8(v); }
  void str(const std::string& v) { w_.str(v); }
  void blob(const Bytes& v, std::size_t, const char*) { w_.blob(v); }
  template <class E>
  void enum8(E v, int, int, const char*) { w_.u8(static_cast<std::uint8_t>(v)); }
  // One presence byte, then the value only if there is one: 1 byte for nothing, 5 for a number.
  void optionalU32(const std::optional<std::uint32_t>& v) {
    w_.u8(v.has_value());
    if (v) w_.u32(*v);
  }
  template <class List>
  void count32(const List& items, std::uint64_t, std::size_t, const char*) { w_.u32(static_cast<std::uint32_t>(items.size())); }
  // The size is stored in one byte, so a list passed here must hold at most 255 items.
  template <class List>
  void count8(const List& items, std::uint32_t, const char*) { w_.u8(static_cast<std::uint8_t>(items.size())); }
  void check(bool, const char*) {}

 private:
  io::Writer& w_;
  ReadLimits lim_;
};

class In {
 public:
  // Keeps references to both, so the reader and the limits must outlive the archive.
  In(io::Reader& r, const ReadLimits& l) : r_(r), lim_(l) {}
  const ReadLimits& lim() const { return lim_; }

  void u8(std::uint8_t& v) { v = r_.u8(); }
  void u32(std::uint32_t& v) { v = r_.u32(); }
  void i32(std::int32_t& v) { v = r_.i32(); }
  void f64(double& v) { v = r_.f64(); }
  void flag(bool& v) { v = r_.flag(); }
  void str(std::string& v) { v = r_.str(); }
  void blob(Bytes& v, std::size_t max, const char* tooLarge) {
    // The claimed length is judged before any bytes are taken or copied.
    const auto len = r_.u32();
    if (len > max) throw FormatError(tooLarge);
    auto b = r_.take(len);
    v.assign(b.begin(), b.end());
  }
  template <class E>
  void enum8(E& v, int lo, int hi, const char* unknown) {
    // The raw byte is tested before the cast, so the switches that follow see only values in
    // lo..hi.
    const auto k = r_.u8();
    if (k < lo || k > hi) throw FormatError(unknown);
    v = static_cast<E>(k);
  }
  void optionalU32(std::optional<std::uint32_t>& v) {
    // Nothing is assigned when the flag is off, so the target has to start out empty, as in a
    // freshly sized list.
    if (r_.flag()) v = r_.u32();
  }
  template <class List>
  void count32(List& items, std::uint64_t max, std::size_t minItemSize, const char* what) {
    // Only sizes the list with default items. The caller then reads each item in place.
    items.resize(r_.count(max, minItemSize, what));
  }
  template <class List>
  void count8(List& items, std::uint32_t max, const char* tooMany) {
    const auto n = r_.u8();
    if (n > max) throw FormatError(tooMany);
    items.resize(n);
  }
  void check(bool ok, const char* fault) {
    if (!ok) throw FormatError(fault);
  }

 private:
  io::Reader& r_;
  const ReadLimits& lim_;
};

// What a description takes of a value: T to read into, const T to write from.
template <class A, class T>
using Field = std::conditional_t<std::is_same_v<A, Out>, const T, T>;

// Comparisons with NaN are false, so the range check refuses a NaN frame rate too. mainSymbol
// can't be judged yet because the symbols come later; Decoder::run does that at the end.
template <class A>
void header(A& a, Field<A, BundleData>& d) {
  a.f64(d.frameRate);
  a.check(d.frameRate > 0 && d.frameRate <= 240, "frame rate out of range");
  a.u32(d.mainSymbol);
}

template <class A>
void picture(A& a, Field<A, PictureDef>& p) {
  a.enum8(p.format, 1, 3, "unknown picture format");
  a.i32(p.width);
  a.i32(p.height);
  const int side = a.lim().maxPictureSide;
  // Zero passes, as it stands for an SVG's own size.
  a.check(p.width >= 0 && p.height >= 0 && p.width <= side && p.height <= side, "picture size out of range");
  a.blob(p.bytes, a.lim().maxPictureBytes, "picture too large");
}

template <class A>
void pictures(A& a, Field<A, BundleData>& d) {
  // 13 is the smallest picture record: format 1, width 4, height 4 and blob length 4, with no
  // bytes in the blob.
  a.count32(d.pictures, a.lim().maxPictures, 13, "pictures");
  for (auto& p : d.pictures) picture<A>(a, p);
}

template <class A>
void glow(A& a, Field<A, GlowFilter>& g) {
  a.u32(g.color);
  a.f64(g.alpha);
  a.f64(g.blurX);
  a.f64(g.blurY);
  a.f64(g.strength);
  a.flag(g.inner);
  a.flag(g.knockout);
}

template <class A>
void colorMatrix(A& a, Field<A, ColorMatrixFilter>& m) {
  // No count is stored, so the length of the matrix array is itself part of the format.
  for (auto& v : m.matrix) a.f64(v);
}

template <class A>
void blur(A& a, Field<A, BlurFilter>& b) {
  a.f64(b.blurX);
  a.f64(b.blurY);
}

template <class A>
void matrix(A& a, Field<A, Matrix>& m) {
  a.f64(m.a);
  a.f64(m.b);
  a.f64(m.c);
  a.f64(m.d);
  a.f64(m.tx);
  a.f64(m.ty);
}

// The fields before a placement's filters; `self` is the symbol the placement is in.
template <class A>
void placementHead(A& a, Field<A, PlacementDef>& p, std::uint32_t self) {
  a.u32(p.key);
  a.u32(p.symbol);
  // Only earlier symbols: this keeps the graph acyclic, so no symbol can contain itself.
  a.check(p.symbol < self, "symbol reference not to an earlier symbol");
  a.str(p.name);
  matrix<A>(a, p.matrix);
  a.f64(p.alpha);
  a.flag(p.visible);
  // The key isn't checked here because the mask may come later on the same frame.
  // Decoder::timeline checks it once the whole frame is read.
  a.optionalU32(p.maskKey);
  // Only the number of filters is handled here. Their contents follow directly and depend on a
  // tag, so the caller must write or read them next, before another placement.
  a.count8(p.filters, a.lim().maxFilters, "too many filters");
}

template <class A>
void action(A& a, Field<A, FrameAction>& f) {
  // GotoAndPlay serves as the upper bound, so a kind added after it is refused on reading until
  // this bound moves.
  a.enum8(f.kind, 0, static_cast<int>(FrameAction::Kind::GotoAndPlay), "unknown frame action");
  a.i32(f.frame);
  a.str(f.label);
}

// One run of frames: the repeat count (at most `maxRepeat`), then the first frame's action, sound
// and placement count.
template <class A>
void frameHead(A& a, std::uint32_t& repeat, Field<A, FrameDef>& f, std::size_t maxRepeat) {
  a.u32(repeat);
  // The reader passes the frames still allowed in this clip. The writer passes 0, which has no
  // effect because its check does nothing.
  a.check(repeat != 0 && repeat <= maxRepeat, "too many frames");
  // The flag isn't a field of FrameDef, so it goes through a local: Out writes the value set here,
  // In overwrites it.
  bool hasAction = f.action.has_value();
  a.flag(hasAction);
  if constexpr (std::is_same_v<A, Out>) {
    if (f.action) action<A>(a, *f.action);
  } else {
    // emplace needs a mutable optional, and f is const when writing, hence the compile-time
    // branch.
    if (hasAction) action<A>(a, f.action.emplace());
  }
  a.str(f.sound);
  a.count32(f.placements, a.lim().maxPlacementsPerFrame, 67, "placements");
}

// The frame is passed separately because TimelineDef keeps an int while the file holds a u32. The
// callers convert, and the reader checks the range.
template <class A>
void label(A& a, Field<A, std::string>& name, std::uint32_t& frame) {
  a.str(name);
  a.u32(frame);
}

// Coordinates carried by the drawing commands that hold nothing else.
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
    // Kinds that land here have operands of other types or none, and graphicsOp handles them by
    // name.
    default: return 0;
  }
}

template <class A>
void graphicsOp(A& a, Field<A, GraphicsOp>& op, std::size_t pictureCount) {
  using K = GraphicsOp::Kind;
  // The kind goes first because it decides which operands follow. Ellipse must stay the last
  // enumerator for this bound to cover them all.
  a.enum8(op.kind, 1, static_cast<int>(K::Ellipse), "unknown graphics command");
  // n must not exceed 6, the number of slots in v.
  auto vs = [&](int n) {
    for (int i = 0; i < n; ++i) a.f64(op.v[i]);
  };
  switch (op.kind) {
    case K::LineStyle: vs(1); a.u32(op.color); a.f64(op.alpha); break;
    case K::Fill: a.u32(op.color); a.f64(op.alpha); break;
    case K::LinearGradient:
    case K::RadialGradient:
      a.count8(op.stops, a.lim().maxGradientStops, "too many gradient stops");
      for (auto& s : op.stops) {
        a.f64(s.ratio);
        a.u32(s.color);
        a.f64(s.alpha);
      }
      vs(5);
      break;
    case K::BitmapFill:
      a.u32(op.picture);
      // Pictures are read before symbols, so on reading the count is already final.
      a.check(op.picture < pictureCount, "bitmap fill picture out of range");
      vs(6);
      a.flag(op.repeat);
      a.flag(op.smooth);
      break;
    case K::EndFill: break;
    // The purely numeric commands: a Circle stores 3 doubles, 24 bytes after its kind, and a
    // RoundRect 6.
    default: vs(coordinateCount(op.kind)); break;
  }
}

template <class A>
void text(A& a, Field<A, TextDef>& t) {
  a.str(t.text);
  a.flag(t.html);
  // The bounds of this and the other enums in the record are plain numbers, so adding an
  // enumerator means raising its bound here as well.
  a.enum8(t.type, 0, 1, "unknown text field type");
  a.flag(t.password);
  a.flag(t.multiline);
  a.flag(t.wordWrap);
  a.flag(t.selectable);
  a.enum8(t.autoSize, 0, 3, "unknown auto size");
  a.i32(t.maxChars);
  a.check(t.maxChars >= 0, "negative max chars");
  a.str(t.restrict);
  a.flag(t.border);
  a.u32(t.borderColor);
  a.flag(t.background);
  a.u32(t.backgroundColor);
  a.f64(t.width);
  a.f64(t.height);
  // Written as what must hold, so a NaN width or height fails it as well.
  a.check(t.width >= 0 && t.height >= 0 && t.width <= 1e5 && t.height <= 1e5, "text box out of range");
  auto& f = t.format;
  a.str(f.font);
  a.f64(f.size);
  a.check(f.size > 0 && f.size <= 1000, "font size out of range");
  a.u32(f.color);
  a.flag(f.bold);
  a.flag(f.italic);
  a.flag(f.underline);
  a.enum8(f.align, 0, 3, "unknown alignment");
  a.f64(f.letterSpacing);
  a.f64(f.leading);
  a.f64(f.leftMargin);
  a.f64(f.rightMargin);
  a.f64(f.indent);
}

template <class A>
void symbolHead(A& a, Field<A, SymbolDef>& s) {
  a.str(s.name);
  a.enum8(s.kind, 1, 5, "unknown symbol kind");
}

// A button state: an earlier symbol, or -1 for none.
template <class A>
void buttonState(A& a, Field<A, std::optional<std::uint32_t>>& state, std::uint32_t self) {
  // On reading, state is still empty, so v starts at -1 and is then overwritten from the file.
  std::int32_t v = state ? static_cast<std::int32_t>(*state) : -1;
  a.i32(v);
  // self is widened to a signed type so that -1 compares as negative. Compared as unsigned it
  // would be 4294967295 and "no state" would be refused. For symbol 0 only -1 passes.
  a.check(v >= -1 && v < static_cast<std::int64_t>(self), "button state not an earlier symbol");
  if constexpr (!std::is_same_v<A, Out>) {
    if (v >= 0) state = static_cast<std::uint32_t>(v);
  }
}

template <class A>
void bitmap(A& a, Field<A, BitmapDef>& b, std::size_t pictureCount) {
  a.u32(b.picture);
  a.check(b.picture < pictureCount, "bitmap picture out of range");
  a.flag(b.smoothing);
}

// ---- writing ----

void writeFilter(Out& a, const Filter& f) {
  // The tag precedes the fields because Decoder::filter picks the type from it.
  if (auto* g = std::get_if<GlowFilter>(&f)) {
    a.u8(kGlow);
    glow<Out>(a, *g);
  } else if (auto* m = std::get_if<ColorMatrixFilter>(&f)) {
    a.u8(kColorMatrix);
    colorMatrix<Out>(a, *m);
  } else if (auto* b = std::get_if<BlurFilter>(&f)) {
    a.u8(kBlur);
    blur<Out>(a, *b);
  }
}

// Compares position by position, so the same placements in another depth order count as different.
// Numbers must match exactly; a frame holding a NaN merely fails to merge and is written out in
// full.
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

void writeTimeline(Out& a, const TimelineDef& t, std::uint32_t self) {
  // Frames that carry a label, which start a run of their own below.
  std::set<int> labelled;
  for (auto& [l, f] : t.labels) labelled.insert(f);
  // Held frames (same content, nothing of their own) are written once with a repeat count.
  struct Run { std::size_t first; std::uint32_t repeat; };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < t.frames.size(); ++i) {
    auto& f = t.frames[i];
    // A frame joins the last run only if it has no action, sound or label, the run's first frame
    // has no action, and the placements match. Five equal frames with a label on frame 4 give the
    // runs {0, 3} and {3, 2}. A sound on the first frame doesn't stop a run, because the reader
    // repeats only placements.
    const bool holds = !runs.empty() && !f.action && f.sound.empty() && !labelled.count(static_cast<int>(i) + 1) &&
                       !t.frames[runs.back().first].action && samePlacements(t.frames[runs.back().first], f);
    if (holds) ++runs.back().repeat;
    else runs.push_back({i, 1});
  }
  // The count is of runs, not frames; the reader gets the frame total by adding up the repeats.
  a.count32(runs, 0, 0, "frames");
  for (auto& run : runs) {
    auto& f = t.frames[run.first];
    frameHead<Out>(a, run.repeat, f, 0);
    for (auto& p : f.placements) {
      placementHead<Out>(a, p, self);
      for (auto& filter : p.filters) writeFilter(a, filter);
    }
  }
  a.count32(t.labels, 0, 0, "labels");
  for (auto& [l, f] : t.labels) {
    auto frame = static_cast<std::uint32_t>(f);
    label<Out>(a, l, frame);
  }
}

// The branches must mirror Decoder::symbol, kind for kind.
void writeSymbol(Out& a, const SymbolDef& s, std::uint32_t self) {
  symbolHead<Out>(a, s);
  switch (s.kind) {
    case SymbolKind::Clip: writeTimeline(a, s.timeline, self); break;
    case SymbolKind::Shape:
      a.count32(s.shape, 0, 0, "graphics commands");
      // The 0 stands for the picture count and feeds only a check, which Out skips. The same goes
      // for the bitmap below.
      for (auto& op : s.shape) graphicsOp<Out>(a, op, 0);
      break;
    case SymbolKind::Text: text<Out>(a, s.text); break;
    case SymbolKind::Button:
      for (auto& st : s.button.states) buttonState<Out>(a, st, self);
      break;
    case SymbolKind::Bitmap: bitmap<Out>(a, s.bitmap, 0); break;
  }
}

template <class F>
void section(io::Writer& body, std::uint8_t tag, F&& fill) {
  body.u8(tag);
  // The length isn't known until fill has run, so its place is reserved and patched afterwards.
  // start is taken after the reservation, so the length covers neither the tag nor itself. fill
  // must write to this same body.
  const auto at = body.reserveU32();
  const auto start = body.bytes.size();
  fill();
  body.patchU32(at, static_cast<std::uint32_t>(body.bytes.size() - start));
}

// ---- reading ----

class Decoder {
 public:
  // Use one Decoder per bundle: the totals for placements, frames and graphics commands add up
  // over all its symbols and are never reset. The limits are held by reference and must outlive
  // it.
  explicit Decoder(const ReadLimits& l) : lim_(l) {}

  BundleData run(std::span<const std::uint8_t> body) {
    io::Reader r(body, lim_.maxStringLength);
    BundleData d;
    int stage = 0;  // sections must come in order: header, pictures, symbols
    while (!r.atEnd()) {
      const auto tag = r.u8();
      const auto len = r.u32();
      // Each section has a reader over its own bytes alone, so a record that runs past the end
      // can't reach into the next section.
      io::Reader s(r.take(len), lim_.maxStringLength);
      if (tag == kHeader || tag == kPictures || tag == kSymbols) {
        // This refuses repeats and gaps as well as wrong order: after the header, stage is 1 and
        // only tag 2 is accepted among the known ones.
        if (tag != stage + 1) throw FormatError("sections out of order");
        stage = tag;
        In a(s, lim_);
        if (tag == kHeader) header<In>(a, d);
        if (tag == kPictures) pictures<In>(a, d);
        if (tag == kSymbols) symbols(a, d);
        if (!s.atEnd()) throw FormatError("section longer than its content");
      }
      // Any other tag belongs to a later version; its length lets us step over it.
    }
    // Since stage moves one step at a time, reaching kSymbols proves that all three sections were
    // seen.
    if (stage != kSymbols) throw FormatError("missing section");
    // The size test comes first so that the lookup is in range. An empty symbol list fails here
    // too, as 0 >= 0.
    if (d.mainSymbol >= d.symbols.size() || d.symbols[d.mainSymbol].kind != SymbolKind::Clip)
      throw FormatError("main symbol is not a clip");
    return d;
  }

 private:
  void symbols(In& a, BundleData& d) {
    a.count32(d.symbols, lim_.maxSymbols, 5, "symbols");
    const auto n = static_cast<std::uint32_t>(d.symbols.size());
    // A symbol that uses no others keeps depth 1 and cost 1: one level, one object.
    depth_.assign(n, 1);
    cost_.assign(n, 1);
    for (std::uint32_t i = 0; i < n; ++i) symbol(a, d, i);
  }

  // One level more than the deepest symbol used: a shape is 1, a clip holding it 2, a clip holding
  // that clip 3. The child's depth is final because references go only to earlier symbols.
  void uses(std::uint32_t self, std::uint32_t child) {
    depth_[self] = std::max(depth_[self], depth_[child] + 1);
    if (depth_[self] > lim_.maxDepth) throw FormatError("nesting too deep");
  }

  void symbol(In& a, BundleData& d, std::uint32_t i) {
    auto& s = d.symbols[i];
    symbolHead<In>(a, s);
    switch (s.kind) {
      case SymbolKind::Clip: timeline(a, s.timeline, i); break;
      case SymbolKind::Shape: shape(a, s.shape, d); break;
      case SymbolKind::Text: text<In>(a, s.text); break;
      case SymbolKind::Button: {
        // A button is counted with all its states, so the costs are summed: states costing 3 and 5
        // make 9 with the button itself. A symbol used for two states counts twice.
        std::uint64_t cost = 1;
        for (auto& st : s.button.states) {
          buttonState<In>(a, st, i);
          if (st) {
            uses(i, *st);
            cost += cost_[*st];
          }
        }
        setCost(i, cost);
        break;
      }
      case SymbolKind::Bitmap: bitmap<In>(a, s.bitmap, d.pictures.size()); break;
    }
  }

  void setCost(std::uint32_t i, std::uint64_t c) {
    // Depth alone doesn't bound the work: clips that each place the previous one twice cost 3, 7,
    // 15 and so on above a shape, doubling per level in a few bytes. Refusing here also keeps
    // later sums built from bounded costs.
    if (c > lim_.maxInstanceCost) throw FormatError("instance builds too many objects");
    cost_[i] = c;
  }

  Filter filter(In& a) {
    std::uint8_t tag = 0;
    a.u8(tag);
    switch (tag) {
      case kGlow: {
        GlowFilter g;
        glow<In>(a, g);
        return g;
      }
      case kColorMatrix: {
        ColorMatrixFilter m;
        colorMatrix<In>(a, m);
        return m;
      }
      case kBlur: {
        BlurFilter b;
        blur<In>(a, b);
        return b;
      }
      // Filters carry no length, so an unknown one can't be stepped over as an unknown section
      // can.
      default: throw FormatError("unknown filter");
    }
  }

  void timeline(In& a, TimelineDef& t, std::uint32_t self) {
    std::vector<FrameDef> runs;
    a.count32(runs, lim_.maxFrames, 13, "frames");
    // A clip costs as much as its dearest frame, not the sum of its frames: frames costing 4 and 7
    // give 7.
    std::uint64_t frameCost = 1;
    for (auto& f : runs) {
      std::uint32_t repeat = 0;
      // With a limit of 100 and 90 frames expanded so far, a run may repeat at most 10 times. Each
      // run is held to what is left, so the subtraction can't go below zero.
      frameHead<In>(a, repeat, f, lim_.maxFrames - t.frames.size());
      std::set<std::uint32_t> keys;
      std::uint64_t cost = 1;
      for (auto& p : f.placements) {
        placementHead<In>(a, p, self);
        // The list already has its size from placementHead. this-> is needed because the loop
        // variable hides the method's name.
        for (auto& filter : p.filters) filter = this->filter(a);
        // Keys must be unique within a frame so that a maskKey names exactly one placement.
        if (!keys.insert(p.key).second) throw FormatError("placement key twice on one frame");
        uses(self, p.symbol);
        cost += cost_[p.symbol];
      }
      // A second pass, because a mask may stand after the placement it masks. A placement can't
      // mask itself.
      for (auto& p : f.placements)
        if (p.maskKey && (*p.maskKey == p.key || !keys.count(*p.maskKey))) throw FormatError("mask not on the frame");
      frameCost = std::max(frameCost, cost);
      // Counted before the copies below are made, so a short run with a huge repeat is refused
      // without expanding it: 1000 placements repeated 1000 times count as 1000000. The cast keeps
      // the product in 64 bits.
      placements_ += static_cast<std::uint64_t>(f.placements.size()) * repeat;
      if (placements_ > lim_.maxTotalPlacements) throw FormatError("too many placements");
      frames_ += repeat;
      if (frames_ > lim_.maxTotalFrames) throw FormatError("too many frames in the bundle");
      t.frames.push_back(std::move(f));
      // Starts at 1 because the first frame is already stored; a repeat of 3 adds two. The copies
      // take only the placements, so an action or sound stays on the first frame. f was moved
      // from, hence the read from back().
      for (std::uint32_t k = 1; k < repeat; ++k) {
        FrameDef held;
        held.placements = t.frames.back().placements;
        t.frames.push_back(std::move(held));
      }
    }
    if (t.frames.empty()) throw FormatError("clip without frames");
    setCost(self, frameCost);
    const int total = static_cast<int>(t.frames.size());
    // Checked only after all runs are expanded, because a goto may point forward. A goto with a
    // label is not checked against the labels here.
    for (auto& f : t.frames)
      if (f.action && f.action->kind != FrameAction::Kind::Stop && f.action->kind != FrameAction::Kind::Play &&
          f.action->label.empty() && (f.action->frame < 1 || f.action->frame > total))
        throw FormatError("goto past the timeline");
    a.count32(t.labels, static_cast<std::uint32_t>(total), 8, "labels");
    for (auto& [name, frame] : t.labels) {
      std::uint32_t f = 0;
      label<In>(a, name, f);
      // The range is tested while the value is still unsigned, so a number too big for an int
      // never reaches the cast.
      if (f < 1 || f > static_cast<std::uint32_t>(total)) throw FormatError("label past the timeline");
      frame = static_cast<int>(f);
    }
  }

  void shape(In& a, std::vector<GraphicsOp>& ops, const BundleData& d) {
    // The limit is shared by all shapes of the bundle: with 1000 allowed and 700 used, the next
    // shape may have 300. ops_ therefore never passes the limit.
    a.count32(ops, lim_.maxGraphicsOps - ops_, 1, "graphics commands");
    ops_ += ops.size();
    for (auto& op : ops) graphicsOp<In>(a, op, d.pictures.size());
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

// The description isn't validated here, so one that breaks the rules is written as it is and
// refused on decoding. An empty result means that compression failed.
Bytes encodeBundle(const BundleData& d, bool deflate) {
  io::Writer body;
  Out a(body);
  section(body, kHeader, [&] { header<Out>(a, d); });
  section(body, kPictures, [&] { pictures<Out>(a, d); });
  section(body, kSymbols, [&] {
    a.count32(d.symbols, 0, 0, "symbols");
    for (std::uint32_t i = 0; i < d.symbols.size(); ++i) writeSymbol(a, d.symbols[i], i);
  });

  io::Writer file;
  for (char c : kBundleMagic) file.u8(static_cast<std::uint8_t>(c));
  file.u16(kBundleVersion);
  file.u16(deflate ? 1 : 0);
  // This is the size before compression in both forms; the decoder sizes its buffer from it.
  file.u32(static_cast<std::uint32_t>(body.bytes.size()));
  if (!deflate) {
    file.bytes.insert(file.bytes.end(), body.bytes.begin(), body.bytes.end());
    return file.bytes;
  }
  // compressBound gives the worst case, so the output fits. compress2 then sets bound to the real
  // length, and the resize below cuts the file to it.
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
    // The header holds no strings, so the string limit is 0.
    io::Reader head(file, 0);
    for (char c : kBundleMagic)
      if (head.u8() != static_cast<std::uint8_t>(c)) throw FormatError("not an art bundle");
    if (head.u16() != kBundleVersion) throw FormatError("unsupported bundle version");
    const auto flags = head.u16();
    if (flags > 1) throw FormatError("unknown bundle flags");
    const auto bodySize = head.u32();
    // Bounds the buffer allocated below, together with the ratio test: 100 compressed bytes may
    // claim at most 100 * 1032 + 64 = 103264.
    if (bodySize > limits.maxBodySize) throw FormatError("body too large");
    auto rest = file.subspan(kFileHeaderSize);
    // Deflate cannot expand more than about 1032:1; a larger claim is a lie, refused before allocating.
    if ((flags & 1) && bodySize > rest.size() * 1032 + 64) throw FormatError("body size implausible");
    // Declared outside the branch because body becomes a view of it and must stay valid until
    // Decoder has run.
    Bytes inflated;
    std::span<const std::uint8_t> body = rest;
    if (flags & 1) {
      inflated.resize(bodySize);
      uLongf got = bodySize;
      uLong used = static_cast<uLong>(rest.size());
      // uncompress2 sets used to the input it consumed, so bytes left after the end of the stream
      // are refused too.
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
