/*
 * Turns SVG bytes into a pixel buffer with librsvg, or compiles to stubs that report no support,
 * so callers link either way.
 */
#include "rt/render/svg.hpp"

#include <cmath>

#include "rt/render/cairo_util.hpp"

#ifdef RT_HAVE_RSVG
#include <librsvg/rsvg.h>
#endif

namespace rt {

#ifdef RT_HAVE_RSVG

bool svgSupported() { return true; }

std::optional<PixelBuffer> rasterizeSvg(std::string_view bytes, int width, int height) {
  using namespace render_detail;
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error);
  if (!handle) {
    if (error) g_error_free(error);
    return std::nullopt;
  }
  // One missing dimension discards the other too: 200 x 0 uses the document's own size, where 10.2
  // x 20.5 is rounded up to 11 x 21 so no edge is cut off.
  if (width <= 0 || height <= 0) {
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || !(w > 0 && h > 0)) {
      g_object_unref(handle);
      return std::nullopt;
    }
    width = static_cast<int>(std::ceil(w));
    height = static_cast<int>(std::ceil(h));
  }
  PixelBuffer out(width, height);
  SurfacePtr surface = wrapBuffer(out);
  bool ok;
  {
    // The inner scope ends the context before the surface is flushed.
    ContextPtr cr(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    ok = rsvg_handle_render_document(handle, cr.get(), &viewport, &error);
  }
  cairo_surface_flush(surface.get());
  // The error and the handle are owned here, so both are released before either return.
  if (error) g_error_free(error);
  g_object_unref(handle);
  if (!ok) return std::nullopt;
  return out;
}

#else

bool svgSupported() { return false; }

std::optional<PixelBuffer> rasterizeSvg(std::string_view, int, int) { return std::nullopt; }

#endif

}  // namespace rt
