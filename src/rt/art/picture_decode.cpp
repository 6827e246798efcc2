/*
 * Turns an embedded picture into pixels, or reports only its dimensions, choosing the path by the
 * stored format. PNG and JPEG pixels come from the shared image decoder, while SVG is rendered
 * through librsvg onto a cairo surface laid over the buffer's own memory. Without librsvg, both
 * the decoding and the sizing of SVG fail.
 */
#include "rt/art/picture_decode.hpp"

#include "rt/media/image_codec.hpp"

#include <cairo.h>
#include <turbojpeg.h>
#if RT_HAVE_RSVG
#include <librsvg/rsvg.h>
#endif

#include <bit>
#include <cmath>
#include <cstring>
#include <span>

namespace rt::art {
namespace {

static_assert(std::endian::native == std::endian::little, "pixel layout assumes a little-endian host");

bool pngSize(std::span<const std::uint8_t> b, int& w, int& h) {
  static constexpr std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // After the 8-byte signature come a 4-byte chunk length and the type at 12, then width at 16 and
  // height at 20, so 24 bytes are enough.
  if (b.size() < 24 || std::memcmp(b.data(), sig, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
  auto be = [&](std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
  };
  // The fields are unsigned 32-bit numbers; this bound keeps them positive when converted to int.
  if (be(16) > 1u << 30 || be(20) > 1u << 30) return false;
  w = static_cast<int>(be(16));
  h = static_cast<int>(be(20));
  return true;
}

// PNG and JPEG go through the shared picture decoder, which checks sizes before decoding.
PictureResult decodeRaster(const PictureDef& p, int maxSide) {
  auto r = decodeImage(p.bytes, ImageLimits{maxSide, maxSide, ImageLimits{}.maxBytes});
  if (!r.ok()) return {nullptr, r.error};
  return {std::make_shared<PixelBuffer>(std::move(r.pixels)), {}};
}

#if RT_HAVE_RSVG
// A size in the definition wins over the drawing's own, but only when both sides are positive.
bool svgSize(RsvgHandle* handle, const PictureDef& p, int& w, int& h) {
  if (p.width > 0 && p.height > 0) {
    w = p.width;
    h = p.height;
    return true;
  }
  gdouble dw = 0, dh = 0;
  // Writing `!(dw > 0)` rejects NaN as well, and the upper bound keeps the conversion to int in
  // range.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &dw, &dh) || !(dw > 0) || !(dh > 0) || dw > 1e6 || dh > 1e6)
    return false;
  // Rounding up keeps a fractional edge: 100.2 by 50 becomes 101 by 50.
  w = static_cast<int>(std::ceil(dw));
  h = static_cast<int>(std::ceil(dh));
  return true;
}

// The caller owns the returned handle and must unref it. Null means the data could not be parsed;
// the detailed error is dropped.
RsvgHandle* openSvg(const PictureDef& p) {
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(p.bytes.data(), p.bytes.size(), &err);
  if (err) g_error_free(err);
  return handle;
}

PictureResult decodeSvg(const PictureDef& p, int maxSide) {
  RsvgHandle* handle = openSvg(p);
  if (!handle) return {nullptr, "corrupt SVG drawing"};
  PictureResult r;
  int w = 0, h = 0;
  if (!svgSize(handle, p, w, h)) {
    r.error = "SVG drawing without a size";
  } else if (w > maxSide || h > maxSide) {
    r.error = "picture too large";
  } else {
    auto px = std::make_shared<PixelBuffer>(w, h);
    // The surface borrows the pixel memory, so `px` must outlive it. The stride of w * 4 means
    // rows of 4-byte pixels without padding.
    cairo_surface_t* target = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(px->pixels.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cairo_t* cr = cairo_create(target);
    RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    GError* err = nullptr;
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
    if (err) g_error_free(err);
    cairo_destroy(cr);
    // cairo may hold drawing back until a flush, so this comes before the pixels are handed out.
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    if (ok) r.pixels = px;
    else r.error = "SVG drawing failed to render";
  }
  g_object_unref(handle);
  return r;
}
#endif

}  // namespace

PictureResult decodePicture(const PictureDef& p, int maxSide) {
  switch (p.format) {
    case PictureDef::Format::Png:
    case PictureDef::Format::Jpeg: return decodeRaster(p, maxSide);
    case PictureDef::Format::Svg:
#if RT_HAVE_RSVG
      return decodeSvg(p, maxSide);
#else
      return {nullptr, "SVG drawings are not supported in this build"};
#endif
  }
  return {nullptr, "unknown picture format"};
}

bool pictureSize(const PictureDef& p, int& w, int& h) {
  // Cleared first so that the early failure returns leave 0 x 0.
  w = h = 0;
  switch (p.format) {
    case PictureDef::Format::Png: return pngSize(p.bytes, w, h);
    case PictureDef::Format::Jpeg: {
      tjhandle tj = tjInitDecompress();
      if (!tj) return false;
      int sub = 0, space = 0;
      const bool ok = tjDecompressHeader3(tj, const_cast<unsigned char*>(p.bytes.data()),
                                          static_cast<unsigned long>(p.bytes.size()), &w, &h, &sub, &space) == 0;
      tjDestroy(tj);
      return ok;
    }
    case PictureDef::Format::Svg: {
#if RT_HAVE_RSVG
      RsvgHandle* handle = openSvg(p);
      if (!handle) return false;
      const bool ok = svgSize(handle, p, w, h);
      g_object_unref(handle);
      return ok;
#else
      return false;
#endif
    }
  }
  return false;
}

}  // namespace rt::art
