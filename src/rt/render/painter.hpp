#pragma once
// Draws display objects onto a cairo context in device space. Internal to the renderer: the public
// entry points are Renderer (the stage, redrawing changed areas) and the offscreen functions.
#include <vector>

#include "rt/display/display.hpp"
#include "rt/render/cairo_util.hpp"
#include "rt/render/filter_effects.hpp"
#include "rt/render/graphics_cache.hpp"

namespace rt::render_detail {

class Painter {
 public:
  struct Options {
    bool recordBounds = false;  // write each visited object's lastDrawnBounds (stage rendering only)
    bool maskMode = false;      // drawing a mask: opaque fills only
    // Reach of the filters of the ancestors being drawn: a child's change repaints their glow too.
    int recordPadX = 0, recordPadY = 0;
  };

  // `regions`: device rectangles that will be shown; objects outside all of them are skipped.
  // `cache` (may be null) keeps rasterised shapes between frames.
  Painter(cairo_t* cr, std::vector<Rect> regions, Options options, GraphicsCache* cache = nullptr);

  // Draws a child under its parent's device transform: own transform, visibility, alpha, mask and
  // filters applied. Returns the device bounds the object covers (empty when it shows nothing).
  Rect drawObject(const DisplayObject& obj, const Matrix& parentToDevice);
  // Draws what the object shows under `toDevice` without its own transform, alpha, mask or filters.
  Rect drawContent(const DisplayObject& obj, const Matrix& toDevice, double alpha);

  // Device bounds of everything the object would show (filter reach included).
  static Rect deviceBounds(const DisplayObject& obj, const Matrix& toDevice);

 private:
  bool touches(const Rect& r) const;
  void record(const DisplayObject& obj, const Rect& bounds) const;
  void drawWithEffects(const DisplayObject& obj, const Matrix& toDevice, const Rect& bounds);
  void drawFiltered(const DisplayObject& obj, const Matrix& toDevice, const Rect& bounds);
  // Applies the mask as a clip when it can; otherwise returns an alpha pattern to mask with.
  PatternPtr beginMask(const DisplayObject& obj, const Matrix& toDevice);
  Rect drawGraphics(const DisplayObject& owner, const Graphics& g, const Matrix& toDevice, double alpha);
  Rect drawBitmap(const Bitmap& bmp, const Matrix& toDevice, double alpha);
  Rect drawText(const TextField& field, const Matrix& toDevice, double alpha);

  cairo_t* cr_;
  std::vector<Rect> regions_;
  Options options_;
  GraphicsCache* cache_;
};

}  // namespace rt::render_detail
