/*
 * Keeps a pixel buffer in step with a stage, either on direct calls to render or from a loop hook
 * set up by attach. Each pass decides between a full and a partial redraw, records that in the
 * frame, paints through a clip and then calls the present hook.
 */
#include "rt/render/renderer.hpp"

#include <cmath>

#include "rt/display/stage.hpp"
#include "rt/render/cairo_util.hpp"
#include "rt/render/dirty_region.hpp"
#include "rt/render/graphics_cache.hpp"
#include "rt/render/painter.hpp"

namespace rt {

using namespace render_detail;

Renderer::Renderer(uint32_t background) : background_(background), cache_(std::make_unique<GraphicsCache>()) {}

Renderer::~Renderer() { detach(); }

void Renderer::setBackground(uint32_t rgb) {
  if (rgb == background_) return;
  background_ = rgb;
  // The flag forces the next pass to be full; it also starts out true, so the first pass is full.
  backgroundChanged_ = true;
}

void Renderer::attach(Stage& stage, Loop& loop) {
  // Dropping the earlier hook first keeps one renderer from being called twice per pass.
  detach();
  loop_ = &loop;
  // The hook captures the stage by reference and detach calls through the loop pointer, so both
  // must outlive the attachment.
  hook_ = loop.addRenderListener([this, &stage] { render(stage); });
  loop.requestRender();
}

void Renderer::detach() {
  if (loop_) loop_->removeHook(hook_);
  loop_ = nullptr;
  hook_ = 0;
}

void Renderer::render(Stage& stage) {
  const int w = static_cast<int>(std::lround(stage.stageWidth())), h = static_cast<int>(std::lround(stage.stageHeight()));
  bool full = stage.fullRedrawPending() || backgroundChanged_ || buffer_.width != w || buffer_.height != h;
  const std::vector<Rect> changed = stage.takeDirty();
  if (buffer_.width != w || buffer_.height != h) buffer_ = PixelBuffer(w, h);
  backgroundChanged_ = false;

  frame_ = {};
  if (!full) {
    auto plan = planRedraw(changed, w, h);
    if (plan) frame_.areas = std::move(*plan);
    else full = true;
  }
  if (full) frame_.areas = {Rect{0, 0, double(w), double(h)}};
  frame_.full = full;
  // An empty plan leaves the buffer untouched and skips the present hook.
  if (frame_.areas.empty() || buffer_.empty()) return;
  draw(stage, frame_.areas);
  if (present_) present_(buffer_, frame_);
}

void Renderer::draw(Stage& stage, const std::vector<Rect>& areas) {
  SurfacePtr surface = wrapBuffer(buffer_);
  ContextPtr cr(cairo_create(surface.get()));
  // All areas join into one clip, so the background fill below cannot erase pixels outside them.
  for (const auto& a : areas) cairo_rectangle(cr.get(), a.x, a.y, a.width, a.height);
  cairo_clip(cr.get());
  setSourceRgb(cr.get(), background_, 1);
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr.get());
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);

  Painter painter(cr.get(), areas, {true, false}, cache_.get());
  // The stage is the device space itself: its children draw straight onto the buffer.
  stage.lastDrawnBounds = painter.drawContent(stage, Matrix{}, 1.0);
  cr.reset();
  cairo_surface_flush(surface.get());
  cache_->endFrame();
}

}  // namespace rt
