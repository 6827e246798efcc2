/*
 * Moves pixel buffers to and from PNG files through cairo and measures how far two pictures
 * differ. compareWithPng loads the reference with readPng and hands it to compareImages, so an
 * unreadable file and a size mismatch both end as a result whose matches stays false, with the
 * reason in detail. No state is kept between calls.
 */
#include "rt/render/png_io.hpp"

#include <algorithm>
#include <cstring>

#include "rt/render/cairo_util.hpp"

namespace rt {

using namespace render_detail;

bool writePng(const PixelBuffer& buffer, const std::string& path) {
  // A buffer without pixels counts as a failure, and no file is written.
  if (buffer.empty()) return false;
  SurfacePtr s = wrapSource(buffer);
  return cairo_surface_write_to_png(s.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::optional<PixelBuffer> readPng(const std::string& path) {
  SurfacePtr png(cairo_image_surface_create_from_png(path.c_str()));
  // On failure cairo returns a surface in an error state, not null, so the status is tested before
  // the size is used.
  if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  const int w = cairo_image_surface_get_width(png.get()), h = cairo_image_surface_get_height(png.get());
  PixelBuffer out(w, h);
  // Whatever format the file decodes to, painting it onto an ARGB32 surface gives ours.
  SurfacePtr dst = wrapBuffer(out);
  ContextPtr cr(cairo_create(dst.get()));
  cairo_set_source_surface(cr.get(), png.get(), 0, 0);
  // SOURCE replaces colour and alpha outright, so translucent pixels arrive unblended.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr.get());
  cr.reset();
  cairo_surface_flush(dst.get());
  return out;
}

ImageComparison compareImages(const PixelBuffer& actual, const PixelBuffer& expected, int tolerance,
                              int maxDifferingPixels) {
  ImageComparison c;
  if (actual.width != expected.width || actual.height != expected.height) {
    c.detail = "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + " vs expected " +
               std::to_string(expected.width) + "x" + std::to_string(expected.height);
    return c;
  }
  int firstX = -1, firstY = -1;
  for (int y = 0; y < actual.height; ++y)
    for (int x = 0; x < actual.width; ++x) {
      const uint32_t p = actual.at(x, y), q = expected.at(x, y);
      int delta = 0;
      // Takes the largest difference over all four bytes, alpha included: 0xFF102030 against
      // 0xFF10262E differs by 6 and 2, so delta is 6, which counts at tolerance 5 but not at 6.
      for (int shift = 0; shift < 32; shift += 8)
        delta = std::max(delta, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
      c.maxDelta = std::max(c.maxDelta, delta);
      if (delta > tolerance) {
        // Only the first mismatch in row order sees a count of zero, so its position is the one
        // reported.
        if (c.differingPixels++ == 0) { firstX = x; firstY = y; }
      }
    }
  c.matches = c.differingPixels <= maxDifferingPixels;
  if (!c.matches)
    c.detail = std::to_string(c.differingPixels) + " pixels differ by more than " + std::to_string(tolerance) +
               " (max " + std::to_string(c.maxDelta) + "), first at " + std::to_string(firstX) + "," +
               std::to_string(firstY);
  return c;
}

ImageComparison compareWithPng(const PixelBuffer& actual, const std::string& referencePath, int tolerance,
                               int maxDifferingPixels) {
  auto expected = readPng(referencePath);
  if (!expected) {
    ImageComparison c;
    c.detail = "cannot read " + referencePath;
    return c;
  }
  return compareImages(actual, *expected, tolerance, maxDifferingPixels);
}

}  // namespace rt
