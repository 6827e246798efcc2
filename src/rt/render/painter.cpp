/*
 * Walks a display tree and paints it through cairo, skipping what lies outside the given regions.
 * drawObject adds an object's transform and chooses a route: plain content goes straight to
 * drawContent, while a mask, filters or a faded group go through drawWithEffects first.
 * drawContent paints by kind and calls drawObject again for children and button states. Objects
 * outside the regions still return their device bounds, so parents can unite them. Leaf and effect
 * drawing save and restore the shared context, which siblings drawn later rely on.
 */
#include "rt/render/painter.hpp"

#include "rt/render/filter_effects.hpp"
#include "rt/render/paint_graphics.hpp"
#include "rt/render/text_paint.hpp"

namespace rt::render_detail {
namespace {

// Antialiased edges and hairlines may reach half a pixel past the geometry.
constexpr double kEdge = 1.0;

bool isContainer(NodeKind k) {
  return k == NodeKind::Sprite || k == NodeKind::MovieClip || k == NodeKind::Stage || k == NodeKind::Loader;
}

const Graphics* ownGraphics(const DisplayObject& obj) {
  switch (obj.kind()) {
    case NodeKind::Shape: return &static_cast<const Shape&>(obj).graphics();
    case NodeKind::Sprite:
    case NodeKind::MovieClip: return &static_cast<const Sprite&>(obj).graphics();
    case NodeKind::Loader: {
      auto* s = dynamic_cast<const Sprite*>(&obj);
      return s ? &s->graphics() : nullptr;
    }
    default: return nullptr;
  }
}

const DisplayObjectContainer* asContainer(const DisplayObject& obj) {
  switch (obj.kind()) {
    case NodeKind::Sprite:
    case NodeKind::MovieClip:
    case NodeKind::Stage: return static_cast<const DisplayObjectContainer*>(&obj);
    case NodeKind::Loader: return dynamic_cast<const DisplayObjectContainer*>(&obj);
    default: return nullptr;
  }
}

// The margin is added after the transform, so it stays one device pixel at any scale.
Rect leafBounds(const Rect& local, const Matrix& toDevice) { return outset(toDevice.applyRect(local), kEdge, kEdge); }

// Where the mask stands relative to the masked object, carried into the masked object's device space.
Matrix maskToDevice(const DisplayObject& mask, const DisplayObject& masked, const Matrix& maskedToDevice) {
  // Goes from the mask's space to the global one, back into the masked object's space, then to the
  // device. With plain shifts, a mask at 30 and an object at 10 that is drawn at 100 put the mask
  // at 30 - 10 + 100 = 120. The mask thus follows its object into an offscreen buffer too.
  return mask.concatenatedTransform().then(masked.concatenatedTransform().inverted()).then(maskedToDevice);
}

// A mask that is one filled path can be a plain clip.
const Graphics* simpleMaskShape(const DisplayObject& mask) {
  const Graphics* g = ownGraphics(mask);
  if (!g) return nullptr;
  if (auto* c = asContainer(mask); c && !c->children().empty()) return nullptr;
  return g;
}

}  // namespace

Painter::Painter(cairo_t* cr, std::vector<Rect> regions, Options options, GraphicsCache* cache)
    : cr_(cr), regions_(std::move(regions)), options_(options), cache_(cache) {}

bool Painter::touches(const Rect& r) const {
  for (const auto& region : regions_)
    if (region.intersects(r)) return true;
  return false;
}

void Painter::record(const DisplayObject& obj, const Rect& bounds) const {
  // lastDrawnBounds is the renderer's bookkeeping on the object, not part of what it shows.
  if (options_.recordBounds)
    const_cast<DisplayObject&>(obj).lastDrawnBounds = outset(bounds, options_.recordPadX, options_.recordPadY);
}

// Finds the area without drawing, for effects that must size a clip or group first. Masks are not
// taken into account, so the result may be larger than what shows.
Rect Painter::deviceBounds(const DisplayObject& obj, const Matrix& toDevice) {
  Rect b;
  switch (obj.kind()) {
    case NodeKind::Shape:
    case NodeKind::Bitmap:
    case NodeKind::Text:
      b = leafBounds(obj.contentBounds(), toDevice);
      break;
    case NodeKind::Button: {
      auto state = static_cast<const SimpleButton&>(obj).currentStateObject();
      if (state && state->visible()) b = deviceBounds(*state, state->transform().then(toDevice));
      break;
    }
    default:
      if (const Graphics* g = ownGraphics(obj)) b = leafBounds(g->bounds(), toDevice);
      if (auto* c = asContainer(obj))
        for (const auto& child : c->children())
          if (child->visible() && !child->maskedBy())
            b = b.united(deviceBounds(*child, child->transform().then(toDevice)));
      break;
  }
  if (!obj.filters().empty()) {
    const FilterPadding pad = filterPadding(obj.filters());
    b = outset(b, pad.x, pad.y);
  }
  return b;
}

Rect Painter::drawObject(const DisplayObject& obj, const Matrix& parentToDevice) {
  // A mask shows only through what it masks.
  if (obj.maskedBy()) return {};
  const Matrix m = obj.transform().then(parentToDevice);
  if (!obj.visible() || obj.alpha() <= 0 || !drawable(m)) {
    // Hidden objects record empty bounds, replacing those of an earlier draw.
    record(obj, {});
    return {};
  }
  // Overlapping children would show through one another if each were faded alone: two opaque ones
  // at 0.5 cover 0.75 where they meet. Such an object is drawn whole, then faded once.
  const bool groupAlpha = obj.alpha() < 1 && (isContainer(obj.kind()) || obj.kind() == NodeKind::Button);
  // In mask mode only the covered shape counts, so partial opacity, nested masks and filters are
  // ignored.
  if (options_.maskMode || (!obj.mask() && obj.filters().empty() && !groupAlpha)) {
    const Rect b = drawContent(obj, m, options_.maskMode ? 1.0 : obj.alpha());
    record(obj, b);
    return b;
  }
  const Rect b = deviceBounds(obj, m);
  record(obj, b);
  if (touches(b)) drawWithEffects(obj, m, b);
  return b;
}

void Painter::drawWithEffects(const DisplayObject& obj, const Matrix& m, const Rect& bounds) {
  cairo_save(cr_);
  // Groups below never need more than the object's own pixels.
  const PixelRect pr = pixelCover(bounds);
  cairo_identity_matrix(cr_);
  cairo_rectangle(cr_, pr.x, pr.y, pr.width, pr.height);
  cairo_clip(cr_);
  // The mask comes first, so that a clip it sets applies to the content below. Its own group is
  // also closed before the content group opens, which keeps cairo's group stack in order.
  PatternPtr maskPattern = obj.mask() ? beginMask(obj, m) : nullptr;
  if (maskPattern) cairo_push_group(cr_);

  if (!obj.filters().empty()) {
    drawFiltered(obj, m, bounds);
  } else if (obj.alpha() < 1) {
    cairo_push_group(cr_);
    drawContent(obj, m, 1.0);
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, obj.alpha());
  } else {
    drawContent(obj, m, 1.0);
  }

  if (maskPattern) {
    cairo_pop_group_to_source(cr_);
    cairo_mask(cr_, maskPattern.get());
  }
  cairo_restore(cr_);
}

PatternPtr Painter::beginMask(const DisplayObject& obj, const Matrix& m) {
  const DisplayObject& mask = *obj.mask();
  const Matrix mm = maskToDevice(mask, obj, m);
  if (!drawable(mm)) {
    // A collapsed mask hides everything.
    cairo_new_path(cr_);
    cairo_clip(cr_);
    return nullptr;
  }
  // drawObject returns early for masks, so their bounds are recorded here.
  record(mask, deviceBounds(mask, mm));
  if (const Graphics* g = simpleMaskShape(mask)) {
    setMatrix(cr_, mm);
    const bool clipped = clipToSingleFill(cr_, *g);
    cairo_identity_matrix(cr_);
    if (clipped) return nullptr;
  }
  // cairo_mask reads only alpha, so the group needs no colour channels.
  cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
  Painter maskPainter(cr_, regions_, {false, true});
  maskPainter.drawContent(mask, mm, 1.0);
  return PatternPtr(cairo_pop_group(cr_));
}

void Painter::drawFiltered(const DisplayObject& obj, const Matrix& m, const Rect& bounds) {
  // The filters look `pad` pixels around each pixel, so draw that much beyond what the clip shows;
  // then the result inside the clip is the same whatever the clip is.
  const FilterPadding pad = filterPadding(obj.filters());
  double x1, y1, x2, y2;
  // The caller set the identity matrix, so these extents are device pixels. A clip 100 wide with a
  // pad of 9 needs up to 118.
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  const Rect shown = outset(Rect{x1, y1, x2 - x1, y2 - y1}, pad.x, pad.y);
  const PixelRect pr = pixelCover(bounds.intersected(shown));
  if (pr.empty()) return;
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pr.width, pr.height));
  // With this offset the inner painter keeps using device coordinates, and the source placed at 0,
  // 0 below lands where it was drawn.
  cairo_surface_set_device_offset(surface.get(), -pr.x, -pr.y);
  {
    ContextPtr sub(cairo_create(surface.get()));
    Options innerOptions = options_;
    // The pads of nested filtered objects add up, as a child's pixels are spread by each filter in
    // turn.
    innerOptions.recordPadX += pad.x;
    innerOptions.recordPadY += pad.y;
    // The region is the whole surface, not regions_, because pixels outside the redrawn areas
    // still bleed into them.
    Painter inner(sub.get(), {pr.toRect()}, innerOptions, cache_);
    inner.drawContent(obj, m, 1.0);
  }
  applyFilters(surface.get(), obj.filters());
  cairo_set_source_surface(cr_, surface.get(), 0, 0);
  // Alpha comes after the filters, so a glow fades with its object.
  cairo_paint_with_alpha(cr_, obj.alpha());
}

Rect Painter::drawContent(const DisplayObject& obj, const Matrix& m, double alpha) {
  switch (obj.kind()) {
    case NodeKind::Shape:
      return drawGraphics(obj, static_cast<const Shape&>(obj).graphics(), m, alpha);
    case NodeKind::Bitmap:
      return drawBitmap(static_cast<const Bitmap&>(obj), m, alpha);
    case NodeKind::Text:
      return drawText(static_cast<const TextField&>(obj), m, alpha);
    case NodeKind::Button: {
      // Button states are not children; they stand in the button's space.
      auto state = static_cast<const SimpleButton&>(obj).currentStateObject();
      return state ? drawObject(*state, m) : Rect{};
    }
    default: {
      Rect b;
      // Only the container's own graphics receive alpha, not its children, which is why a faded
      // container is drawn as a group with alpha 1 here.
      if (const Graphics* g = ownGraphics(obj)) b = drawGraphics(obj, *g, m, alpha);
      if (auto* c = asContainer(obj))
        for (const auto& child : c->children()) b = b.united(drawObject(*child, m));
      return b;
    }
  }
}

Rect Painter::drawGraphics(const DisplayObject& owner, const Graphics& g, const Matrix& m, double alpha) {
  if (g.empty()) return {};
  const Rect b = leafBounds(cache_ ? cache_->localBounds(owner, g) : g.bounds(), m);
  if (!touches(b)) return b;
  // Cached pictures hold normal colours and strokes, so a mask does not use them. When raster
  // returns nullopt, the direct drawing below takes over.
  if (cache_ && !options_.maskMode) {
    if (auto r = cache_->raster(owner, g, m, alpha, b)) {
      cairo_save(cr_);
      // The picture already has the transform in it and sits on whole device pixels, so it is
      // copied one to one.
      cairo_identity_matrix(cr_);
      cairo_set_source_surface(cr_, r->surface, r->x, r->y);
      cairo_rectangle(cr_, r->x, r->y, cairo_image_surface_get_width(r->surface),
                      cairo_image_surface_get_height(r->surface));
      cairo_fill(cr_);
      cairo_restore(cr_);
      return b;
    }
  }
  cairo_save(cr_);
  setMatrix(cr_, m);
  paintGraphics(cr_, g, alpha, options_.maskMode);
  cairo_restore(cr_);
  return b;
}

Rect Painter::drawBitmap(const Bitmap& bmp, const Matrix& m, double alpha) {
  auto data = bmp.bitmapData();
  if (!data || data->empty()) return {};
  const Rect b = leafBounds({0, 0, double(data->width), double(data->height)}, m);
  if (!touches(b)) return b;
  cairo_save(cr_);
  setMatrix(cr_, m);
  cairo_rectangle(cr_, 0, 0, data->width, data->height);
  if (options_.maskMode) {
    // A picture masks with its rectangle.
    cairo_set_source_rgba(cr_, 0, 0, 0, 1);
    cairo_fill(cr_);
  } else {
    SurfacePtr s = wrapSource(*data);
    cairo_set_source_surface(cr_, s.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), bmp.smoothing() ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    if (alpha < 1) {
      // cairo_fill takes no alpha, so a faded picture is painted through its rectangle as a clip.
      cairo_clip(cr_);
      cairo_paint_with_alpha(cr_, alpha);
    } else {
      cairo_fill(cr_);
    }
  }
  cairo_restore(cr_);
  return b;
}

Rect Painter::drawText(const TextField& field, const Matrix& m, double alpha) {
  // deviceBounds measures text from the same contentBounds, so both agree on the area.
  const Rect b = leafBounds(field.contentBounds(), m);
  if (!touches(b)) return b;
  cairo_save(cr_);
  setMatrix(cr_, m);
  paintTextField(cr_, field, alpha, options_.maskMode);
  cairo_restore(cr_);
  return b;
}

}  // namespace rt::render_detail
