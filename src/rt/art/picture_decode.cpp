#include "rt/art/picture_decode.hpp"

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

struct PngSource {
  std::span<const std::uint8_t> data;
  std::size_t pos = 0;
};

cairo_status_t readPng(void* closure, unsigned char* out, unsigned int length) {
  auto* src = static_cast<PngSource*>(closure);
  if (length > src->data.size() - src->pos) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, src->data.data() + src->pos, length);
  src->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

bool pngSize(std::span<const std::uint8_t> b, int& w, int& h) {
  static constexpr std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 24 || std::memcmp(b.data(), sig, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
  auto be = [&](std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
  };
  if (be(16) > 1u << 30 || be(20) > 1u << 30) return false;
  w = static_cast<int>(be(16));
  h = static_cast<int>(be(20));
  return true;
}

// Copies a cairo surface of any format into our premultiplied ARGB buffer.
std::shared_ptr<PixelBuffer> fromSurface(cairo_surface_t* surface) {
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  auto px = std::make_shared<PixelBuffer>(w, h);
  cairo_surface_t* target = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(px->pixels.data()),
                                                                CAIRO_FORMAT_ARGB32, w, h, w * 4);
  cairo_t* cr = cairo_create(target);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  return px;
}

PictureResult decodePng(const PictureDef& p, int maxSide) {
  int w = 0, h = 0;
  if (!pngSize(p.bytes, w, h)) return {nullptr, "not a PNG picture"};
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) return {nullptr, "picture too large"};
  PngSource src{p.bytes};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &src);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return {nullptr, "corrupt PNG picture"};
  }
  auto px = fromSurface(s);
  cairo_surface_destroy(s);
  return {px, {}};
}

PictureResult decodeJpeg(const PictureDef& p, int maxSide) {
  tjhandle tj = tjInitDecompress();
  if (!tj) return {nullptr, "no JPEG decoder"};
  int w = 0, h = 0, sub = 0, space = 0;
  PictureResult r;
  auto* src = const_cast<unsigned char*>(p.bytes.data());
  const auto len = static_cast<unsigned long>(p.bytes.size());
  if (tjDecompressHeader3(tj, src, len, &w, &h, &sub, &space) != 0) {
    r.error = "not a JPEG picture";
  } else if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    r.error = "picture too large";
  } else {
    auto px = std::make_shared<PixelBuffer>(w, h);
    if (tjDecompress2(tj, src, len, reinterpret_cast<unsigned char*>(px->pixels.data()), w, w * 4, h, TJPF_BGRX, 0) != 0) {
      r.error = "corrupt JPEG picture";
    } else {
      for (auto& v : px->pixels) v |= 0xFF000000u;  // JPEG is opaque
      r.pixels = px;
    }
  }
  tjDestroy(tj);
  return r;
}

#if RT_HAVE_RSVG
bool svgSize(RsvgHandle* handle, const PictureDef& p, int& w, int& h) {
  if (p.width > 0 && p.height > 0) {
    w = p.width;
    h = p.height;
    return true;
  }
  gdouble dw = 0, dh = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &dw, &dh) || !(dw > 0) || !(dh > 0) || dw > 1e6 || dh > 1e6)
    return false;
  w = static_cast<int>(std::ceil(dw));
  h = static_cast<int>(std::ceil(dh));
  return true;
}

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
    cairo_surface_t* target = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(px->pixels.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cairo_t* cr = cairo_create(target);
    RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    GError* err = nullptr;
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
    if (err) g_error_free(err);
    cairo_destroy(cr);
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
    case PictureDef::Format::Png: return decodePng(p, maxSide);
    case PictureDef::Format::Jpeg: return decodeJpeg(p, maxSide);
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
