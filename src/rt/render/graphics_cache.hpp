#pragma once
// Rasterised Graphics kept between frames: a shape that did not change (or only moved by whole
// pixels) is composited from its cached picture instead of being rasterised again.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "rt/display/display_object.hpp"
#include "rt/render/cairo_util.hpp"

namespace rt::render_detail {

class GraphicsCache {
 public:
  struct Raster {
    cairo_surface_t* surface;
    int x, y;  // device position of the surface's top-left pixel
  };

  // The graphics of `owner` drawn under `toDevice` with `alpha`, from the cache or drawn now.
  // nullopt when a picture would be too large to keep, or when the shape keeps changing (a tween, a
  // drawing redone every frame) so that caching costs more than it saves; the caller then draws directly.
  // The picture never depends on what is being redrawn, so partial and full redraws agree.
  std::optional<Raster> raster(const DisplayObject& owner, const Graphics& graphics, const Matrix& toDevice,
                               double alpha, const Rect& deviceBounds);

  // The graphics' local bounds, computed again only when the owner changed.
  Rect localBounds(const DisplayObject& owner, const Graphics& graphics);

  // Ends a frame: pictures unused for a while, or beyond the memory budget, are dropped.
  void endFrame();
  size_t bytes() const { return bytes_; }
  size_t size() const { return entries_.size(); }

 private:
  struct Key {
    double a, b, c, d, fracX, fracY, alpha;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    std::weak_ptr<const DisplayObject> owner;
    uint64_t version = 0;
    uint64_t contentHash = 0;
    Key key{};
    SurfacePtr surface;
    int offsetX = 0, offsetY = 0;  // surface origin relative to the whole-pixel part of the translation
    size_t bytes = 0;
    uint64_t lastUsed = 0;
    int redraws = 0;      // pictures made again after the first
    bool direct = false;  // changes too often: always drawn directly from now on
    Rect bounds;
    uint64_t boundsVersion = 0;
    bool haveBounds = false;
  };
  Entry& entryFor(const DisplayObject& owner, const Graphics& graphics);

  std::unordered_map<const Graphics*, Entry> entries_;
  size_t bytes_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace rt::render_detail
