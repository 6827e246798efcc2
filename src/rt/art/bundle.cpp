/*
 * Turns the bytes of an art bundle into factories that make display objects on demand. load()
 * unscrambles if needed and decodes, then fromData() wraps the data in a shared bundle and build()
 * checks it, decodes the pictures and makes one factory per symbol. A symbol's index is the same
 * in data_.symbols and factories_, and byName_ maps names to it. The create methods look up that
 * index and go through instantiate(), which marks the new object with its bundle.
 */
#include "rt/art/bundle.hpp"

#include "rt/art/picture_decode.hpp"
#include "rt/art/scramble.hpp"

namespace rt::art {
namespace {

using Pictures = std::vector<std::shared_ptr<const PixelBuffer>>;

// The timeline's placements hold the factories of the symbols they place, so this factory keeps
// working without the bundle's own list. Since symbols refer only to earlier ones, these pointers
// cannot form a cycle.
class ClipFactory : public SymbolFactory {
 public:
  explicit ClipFactory(std::shared_ptr<const Timeline> t) : timeline_(std::move(t)) {}
  DisplayObjectPtr create() const override { return make<MovieClip>(timeline_); }

 private:
  std::shared_ptr<const Timeline> timeline_;
};

// Draws a recorded list of operations into a fresh Graphics. What the numbers in v mean depends on
// the kind: for a rectangle v[0] to v[3] are passed to drawRect, for a bitmap fill v[0] to v[5]
// make the matrix.
void replay(Graphics& g, const std::vector<GraphicsOp>& ops, const Pictures& pictures) {
  using K = GraphicsOp::Kind;
  for (auto& op : ops) {
    const auto& v = op.v;
    switch (op.kind) {
      case K::LineStyle: g.lineStyle(v[0], op.color, op.alpha); break;
      case K::Fill: g.beginFill(op.color, op.alpha); break;
      case K::LinearGradient:
      case K::RadialGradient:
        g.beginGradientFill(op.kind == K::RadialGradient, op.stops, v[0], v[1], v[2], v[3], v[4]);
        break;
      case K::BitmapFill:
        // The picture index is not checked here; build() has already refused shapes whose index is
        // out of range.
        g.beginBitmapFill(pictures[op.picture], Matrix{v[0], v[1], v[2], v[3], v[4], v[5]}, op.repeat, op.smooth);
        break;
      case K::EndFill: g.endFill(); break;
      case K::MoveTo: g.moveTo(v[0], v[1]); break;
      case K::LineTo: g.lineTo(v[0], v[1]); break;
      case K::CurveTo: g.curveTo(v[0], v[1], v[2], v[3]); break;
      case K::Rect: g.drawRect(v[0], v[1], v[2], v[3]); break;
      case K::RoundRect: g.drawRoundRect(v[0], v[1], v[2], v[3], v[4], v[5]); break;
      case K::Circle: g.drawCircle(v[0], v[1], v[2]); break;
      case K::Ellipse: g.drawEllipse(v[0], v[1], v[2], v[3]); break;
    }
  }
  // Closes a fill that the list left open.
  g.endFill();
}

// Each create() replays the list into a new Shape, so changing one shape leaves the others alone.
// The picture list is shared by the bundle's shape factories.
class ShapeFactory : public SymbolFactory {
 public:
  ShapeFactory(std::shared_ptr<const std::vector<GraphicsOp>> ops, std::shared_ptr<const Pictures> pictures)
      : ops_(std::move(ops)), pictures_(std::move(pictures)) {}
  DisplayObjectPtr create() const override {
    auto s = make<Shape>();
    replay(s->graphics(), *ops_, *pictures_);
    return s;
  }

 private:
  std::shared_ptr<const std::vector<GraphicsOp>> ops_;
  std::shared_ptr<const Pictures> pictures_;
};

class TextFactory : public SymbolFactory {
 public:
  explicit TextFactory(std::shared_ptr<const TextDef> t) : def_(std::move(t)) {}
  DisplayObjectPtr create() const override {
    auto& d = *def_;
    auto t = make<TextField>();
    t->setDefaultTextFormat(d.format);
    t->setType(d.type);
    t->setDisplayAsPassword(d.password);
    t->setMultiline(d.multiline);
    t->setWordWrap(d.wordWrap);
    t->setSelectable(d.selectable);
    t->setMaxChars(d.maxChars);
    t->setRestrict(d.restrict);
    t->setBorderColor(d.borderColor);
    t->setBorder(d.border);
    t->setBackgroundColor(d.backgroundColor);
    t->setBackground(d.background);
    t->setFieldSize(d.width, d.height);
    if (d.html) t->setHtmlText(d.text);
    else t->setText(d.text);
    // Last: auto size fits the box to the text already there.
    t->setAutoSize(d.autoSize);
    return t;
  }

 private:
  std::shared_ptr<const TextDef> def_;
};

// Holds up to four state factories. Each button gets its own state objects, and a state without a
// factory is passed on as null.
class ButtonFactory : public SymbolFactory {
 public:
  explicit ButtonFactory(std::array<std::shared_ptr<const SymbolFactory>, 4> s) : states_(std::move(s)) {}
  DisplayObjectPtr create() const override {
    auto one = [](const std::shared_ptr<const SymbolFactory>& f) { return f ? f->create() : nullptr; };
    return make<SimpleButton>(one(states_[0]), one(states_[1]), one(states_[2]), one(states_[3]));
  }

 private:
  std::array<std::shared_ptr<const SymbolFactory>, 4> states_;
};

// Bitmaps made here are all given the same pixel buffer, so further instances need no decoding.
class BitmapFactory : public SymbolFactory {
 public:
  BitmapFactory(std::shared_ptr<const PixelBuffer> px, bool smoothing) : pixels_(std::move(px)), smoothing_(smoothing) {}
  DisplayObjectPtr create() const override { return make<Bitmap>(pixels_, smoothing_); }

 private:
  std::shared_ptr<const PixelBuffer> pixels_;
  bool smoothing_;
};

}  // namespace

namespace {
// A plain counter without a lock: bundles must not be made or destroyed on two threads at once.
std::size_t g_liveBundles = 0;
}  // namespace

// Counts from construction, so a bundle whose build() fails is counted too, until fromData() lets
// go of it.
Bundle::Bundle(BundleData data) : data_(std::move(data)) { ++g_liveBundles; }
Bundle::~Bundle() { --g_liveBundles; }
std::size_t Bundle::liveCount() { return g_liveBundles; }

LoadResult Bundle::load(std::span<const std::uint8_t> file, const ReadLimits& limits) {
  if (isScrambled(file)) {
    // The file size limit also caps the unscrambled result, so a small scrambled file cannot grow
    // past what a plain one may be.
    auto plain = unscramble(file, limits.maxFileSize);
    if (!plain.ok) return {nullptr, "unscrambling failed: " + plain.error};
    return load(plain.data, limits);
  }
  auto decoded = decodeBundle(file, limits);
  if (!decoded.ok) return {nullptr, decoded.error};
  return fromData(std::move(decoded.data), limits);
}

LoadResult Bundle::fromData(BundleData data, const ReadLimits& limits) {
  // The bundle must live in a shared_ptr, since instantiate() calls shared_from_this(). If build()
  // fails, b is the only owner and the half-built bundle goes with it.
  auto b = std::make_shared<Bundle>(std::move(data));
  std::string error;
  if (!b->build(limits, error)) return {nullptr, error};
  return {b, {}};
}

bool Bundle::build(const ReadLimits& limits, std::string& error) {
  // Check every picture's size before decoding any, so a bundle cannot claim a huge total.
  std::uint64_t pixels = 0;
  for (auto& p : data_.pictures) {
    int w = 0, h = 0;
    if (!pictureSize(p, w, h)) {
      error = "picture not understood";
      return false;
    }
    // Widened before multiplying, because an int product can overflow: 50000 by 50000 is
    // 2,500,000,000, above the 32-bit int limit of 2,147,483,647. The test after each picture ends
    // the loop as soon as the sum is over the limit.
    pixels += static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
    if (pixels > limits.maxTotalPixels) {
      error = "pictures too large together";
      return false;
    }
  }
  // Pictures are decoded in file order, so position i in this list is the picture that symbols
  // call i. One that fails to decode fails the whole bundle.
  auto pictures = std::make_shared<Pictures>();
  for (auto& p : data_.pictures) {
    auto r = decodePicture(p, limits.maxPictureSide);
    if (!r.pixels) {
      error = r.error;
      return false;
    }
    pictures->push_back(r.pixels);
  }
  // Symbols only refer to earlier ones (the reader checks), so one pass in order builds them all.
  factories_.reserve(data_.symbols.size());
  for (std::uint32_t i = 0; i < data_.symbols.size(); ++i) {
    auto& s = data_.symbols[i];
    // A nameless symbol skips the name table: others can still place it by index, but it cannot be
    // created by name. For a named one, emplace reports false when the name is already taken.
    if (!s.name.empty() && !byName_.emplace(s.name, i).second) {
      error = "symbol name twice: " + s.name;
      return false;
    }
    std::shared_ptr<const SymbolFactory> f;
    switch (s.kind) {
      case SymbolKind::Clip: {
        auto t = std::make_shared<Timeline>();
        t->labels = s.timeline.labels;
        t->frames.reserve(s.timeline.frames.size());
        for (auto& fd : s.timeline.frames) {
          TimelineFrame tf;
          tf.action = fd.action;
          tf.sound = fd.sound;
          tf.placements.reserve(fd.placements.size());
          for (auto& pd : fd.placements) {
            Placement p;
            p.key = pd.key;
            // Only symbols before this one have a factory yet. at() throws on a later index
            // instead of reading past the end.
            p.symbol = factories_.at(pd.symbol);
            p.name = pd.name;
            p.matrix = pd.matrix;
            p.alpha = pd.alpha;
            p.visible = pd.visible;
            p.filters = pd.filters;
            p.maskKey = pd.maskKey;
            tf.placements.push_back(std::move(p));
          }
          t->frames.push_back(std::move(tf));
        }
        f = std::make_shared<ClipFactory>(std::move(t));
        break;
      }
      case SymbolKind::Shape:
        // Checked once here so that replay() can index freely. With 3 pictures the valid indices
        // are 0 to 2, and 3 is refused.
        for (auto& op : s.shape)
          if (op.kind == GraphicsOp::Kind::BitmapFill && op.picture >= pictures->size()) {
            error = "bitmap fill picture out of range";
            return false;
          }
        f = std::make_shared<ShapeFactory>(std::make_shared<const std::vector<GraphicsOp>>(s.shape), pictures);
        break;
      case SymbolKind::Text: f = std::make_shared<TextFactory>(std::make_shared<const TextDef>(s.text)); break;
      case SymbolKind::Button: {
        std::array<std::shared_ptr<const SymbolFactory>, 4> states;
        for (int k = 0; k < 4; ++k)
          if (s.button.states[k]) states[k] = factories_.at(*s.button.states[k]);
        f = std::make_shared<ButtonFactory>(std::move(states));
        break;
      }
      case SymbolKind::Bitmap:
        if (s.bitmap.picture >= pictures->size()) {
          error = "bitmap picture out of range";
          return false;
        }
        f = std::make_shared<BitmapFactory>((*pictures)[s.bitmap.picture], s.bitmap.smoothing);
        break;
    }
    // Exactly one factory is added per symbol, named or not; skipping one would shift the indices
    // of all that follow.
    factories_.push_back(std::move(f));
  }
  // The range test comes first and guards the lookup after it; it also refuses a bundle with no
  // symbols, as 0 >= 0. createMain() relies on both tests for its index and its cast.
  if (data_.mainSymbol >= data_.symbols.size() || data_.symbols[data_.mainSymbol].kind != SymbolKind::Clip) {
    error = "main symbol is not a clip";
    return false;
  }
  return true;
}

std::optional<SymbolKind> Bundle::kindOf(const std::string& name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return std::nullopt;
  return data_.symbols[it->second].kind;
}

// Follows the order of the file and leaves out nameless symbols.
std::vector<std::string> Bundle::symbolNames() const {
  std::vector<std::string> names;
  for (auto& s : data_.symbols)
    if (!s.name.empty()) names.push_back(s.name);
  return names;
}

// Does not check the index: callers pass one from byName_ or the main symbol, both in range once
// build() has succeeded. Only the outermost object is marked here, since the factories make nested
// ones without coming through this method.
DisplayObjectPtr Bundle::instantiate(std::uint32_t index) const {
  auto obj = factories_[index]->create();
  if (obj) obj->setMadeFrom(shared_from_this());
  return obj;
}

DisplayObjectPtr Bundle::create(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : instantiate(it->second);
}

// The kind is tested before the cast, because a static cast would not notice a wrong type. An
// unknown name has no kind and so gives null, as does a name of another kind. The four methods
// below work the same way.
std::shared_ptr<MovieClip> Bundle::createClip(const std::string& name) const {
  return kindOf(name) == SymbolKind::Clip ? std::static_pointer_cast<MovieClip>(create(name)) : nullptr;
}
std::shared_ptr<SimpleButton> Bundle::createButton(const std::string& name) const {
  return kindOf(name) == SymbolKind::Button ? std::static_pointer_cast<SimpleButton>(create(name)) : nullptr;
}
std::shared_ptr<TextField> Bundle::createText(const std::string& name) const {
  return kindOf(name) == SymbolKind::Text ? std::static_pointer_cast<TextField>(create(name)) : nullptr;
}
std::shared_ptr<Shape> Bundle::createShape(const std::string& name) const {
  return kindOf(name) == SymbolKind::Shape ? std::static_pointer_cast<Shape>(create(name)) : nullptr;
}
std::shared_ptr<Bitmap> Bundle::createBitmap(const std::string& name) const {
  return kindOf(name) == SymbolKind::Bitmap ? std::static_pointer_cast<Bitmap>(create(name)) : nullptr;
}

std::shared_ptr<MovieClip> Bundle::createMain() const {
  return std::static_pointer_cast<MovieClip>(instantiate(data_.mainSymbol));
}

// Objects made straight from the returned factory are not marked with this bundle, unlike those
// from create(). The factory shares ownership of what it needs, so it may outlive the bundle.
std::shared_ptr<const SymbolFactory> Bundle::factory(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : factories_[it->second];
}

BundlePtr Bundle::owning(const DisplayObject* object) { return object ? object->madeFrom() : nullptr; }

}  // namespace rt::art
