#include "rt/render/graphics_cache.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "rt/render/paint_graphics.hpp"

namespace rt::render_detail {
namespace {

// One picture at most about a screenful (a megapixel); all of them within a budget the device can
// spare.
constexpr int64_t kMaxPixels = 1'024'000;
constexpr size_t kBudgetBytes = 96u << 20;
constexpr uint64_t kUnusedFrames = 240;
// A shape drawn anew this often is animating. It then stays uncached: switching back and forth could
// leave one-level seams where a partial redraw meets pixels drawn the other way.
constexpr int kRedrawsBeforeDirect = 3;

// FNV-1a over the drawing's values: tells whether a graphics whose owner changed still draws the same.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    auto* c = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  }
  template <class T>
  void value(const T& v) { bytes(&v, sizeof v); }
};

uint64_t contentHash(const Graphics& g) {
  Hasher hs;
  for (const auto& item : g.items()) {
    const Fill& f = item.fill;
    hs.value(static_cast<int>(f.kind));
    hs.value(f.color);
    hs.value(f.alpha);
    for (const auto& s : f.stops) {
      hs.value(s.ratio);
      hs.value(s.color);
      hs.value(s.alpha);
    }
    hs.value(f.matrix);
    hs.value(f.bitmap.get());
    hs.value(f.repeat);
    hs.value(f.smooth);
    hs.value(item.line.thickness);
    hs.value(item.line.color);
    hs.value(item.line.alpha);
    hs.value(item.commands.size());
    for (const auto& c : item.commands) {
      hs.value(static_cast<int>(c.op));
      hs.value(c.x);
      hs.value(c.y);
      hs.value(c.cx);
      hs.value(c.cy);
    }
  }
  return hs.h;
}

}  // namespace

GraphicsCache::Entry& GraphicsCache::entryFor(const DisplayObject& owner, const Graphics& graphics) {
  Entry& e = entries_[&graphics];
  if (e.owner.expired() || e.owner.lock().get() != &owner) {
    // A new owner at this address: nothing kept is its.
    bytes_ -= e.bytes;
    e = Entry{};
    e.owner = owner.weak_from_this();
  }
  e.lastUsed = frame_;
  return e;
}

Rect GraphicsCache::localBounds(const DisplayObject& owner, const Graphics& graphics) {
  Entry& e = entryFor(owner, graphics);
  if (!e.haveBounds || e.boundsVersion != owner.renderVersion()) {
    e.bounds = graphics.bounds();
    e.boundsVersion = owner.renderVersion();
    e.haveBounds = true;
  }
  return e.bounds;
}

std::optional<GraphicsCache::Raster> GraphicsCache::raster(const DisplayObject& owner, const Graphics& graphics,
                                                           const Matrix& m, double alpha, const Rect& deviceBounds) {
  const PixelRect pr = pixelCover(deviceBounds);
  if (pr.empty() || int64_t(pr.width) * pr.height > kMaxPixels) return std::nullopt;
  const double wholeX = std::floor(m.tx), wholeY = std::floor(m.ty);
  const Key key{m.a, m.b, m.c, m.d, m.tx - wholeX, m.ty - wholeY, alpha};

  Entry& e = entryFor(owner, graphics);
  if (e.direct) return std::nullopt;
  bool valid = e.surface && e.key == key;
  if (valid && e.version != owner.renderVersion()) {
    // The owner changed: perhaps only its place, perhaps its drawing.
    const uint64_t h = contentHash(graphics);
    valid = h == e.contentHash;
    e.contentHash = h;
  } else if (!valid) {
    e.contentHash = contentHash(graphics);
  }
  e.version = owner.renderVersion();
  if (!valid && e.surface && ++e.redraws >= kRedrawsBeforeDirect) {
    e.direct = true;
    bytes_ -= e.bytes;
    e.bytes = 0;
    e.surface.reset();
    return std::nullopt;
  }
  if (!valid) {
    bytes_ -= e.bytes;
    e.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pr.width, pr.height));
    e.bytes = size_t(pr.width) * size_t(pr.height) * 4;
    bytes_ += e.bytes;
    e.key = key;
    e.offsetX = pr.x - static_cast<int>(wholeX);
    e.offsetY = pr.y - static_cast<int>(wholeY);
    ContextPtr cr(cairo_create(e.surface.get()));
    Matrix local = m;
    local.tx -= pr.x;
    local.ty -= pr.y;
    setMatrix(cr.get(), local);
    paintGraphics(cr.get(), graphics, alpha);
    cr.reset();
    cairo_surface_flush(e.surface.get());
  }
  return Raster{e.surface.get(), static_cast<int>(wholeX) + e.offsetX, static_cast<int>(wholeY) + e.offsetY};
}

void GraphicsCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired() || frame_ - it->second.lastUsed > kUnusedFrames) {
      bytes_ -= it->second.bytes;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  if (bytes_ <= kBudgetBytes) return;
  // Over budget: drop the least recently used pictures first.
  std::vector<std::pair<uint64_t, const Graphics*>> order;
  for (auto& [g, e] : entries_) order.emplace_back(e.lastUsed, g);
  std::sort(order.begin(), order.end());
  for (auto& [used, g] : order) {
    if (bytes_ <= kBudgetBytes) break;
    bytes_ -= entries_[g].bytes;
    entries_.erase(g);
  }
}

}  // namespace rt::render_detail
