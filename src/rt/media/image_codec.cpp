/*
 * Picks a decoder by the file's first bytes and brings JPEG, PNG and GIF to one form,
 * premultiplied ARGB; JPEG and PNG can also be written. The JPEG and PNG decoders read the header,
 * check the dimensions against the limits and only then size their buffers. Failures come back as
 * an error text without pixels. Both encoders go through straightBytes, which undoes the
 * premultiplication for PNG and flattens over white for JPEG.
 */
#include "rt/media/image_codec.hpp"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "rt/media/gif_decode.hpp"

namespace rt {
namespace {

uint32_t premultiply(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (a == 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
  // Rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100.
  auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}

ImageResult fail(std::string why) {
  ImageResult r;
  r.error = std::move(why);
  return r;
}

bool tooLarge(int w, int h, const ImageLimits& limits) {
  return w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight;
}

ImageResult decodeJpeg(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
  if (!tj) return fail("jpeg: no decoder");
  int w = 0, h = 0, sub = 0, space = 0;
  auto* data = const_cast<unsigned char*>(bytes.data());  // the old API is not const-correct
  const auto size = static_cast<unsigned long>(bytes.size());
  if (tjDecompressHeader3(tj.get(), data, size, &w, &h, &sub, &space) != 0) return fail("jpeg: corrupt header");
  if (tooLarge(w, h, limits)) return fail("picture too large");
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  // A nonzero result can also be a mere warning, for example when the data ends early. Only a
  // fatal error rejects the picture; otherwise what was decoded is kept. The scan limit stops
  // progressive files with an excessive number of scans.
  if (tjDecompress2(tj.get(), data, size, rgb.data(), w, 0, h, TJPF_RGB, TJFLAG_ACCURATEDCT | TJFLAG_LIMITSCANS) != 0 &&
      tjGetErrorCode(tj.get()) == TJERR_FATAL)
    return fail(std::string("jpeg: ") + tjGetErrorStr2(tj.get()));
  ImageResult r;
  r.pixels = PixelBuffer(w, h);
  for (size_t i = 0; i < r.pixels.pixels.size(); ++i)
    r.pixels.pixels[i] = 0xFF000000u | (uint32_t{rgb[i * 3]} << 16) | (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
  return r;
}

ImageResult decodePng(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return fail(std::string("png: ") + img.message);
  // The header's sizes are unsigned; one too large for int turns negative and is refused here as
  // well. The read has already begun, so leaving now must release libpng's state.
  if (tooLarge(static_cast<int>(img.width), static_cast<int>(img.height), limits)) {
    png_image_free(&img);
    return fail("picture too large");
  }
  // Has to be set before PNG_IMAGE_SIZE, which computes the buffer size from it. libpng converts
  // other kinds of PNG to these four bytes per pixel.
  img.format = PNG_FORMAT_RGBA;
  const int w = static_cast<int>(img.width), h = static_cast<int>(img.height);
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr)) {
    std::string why = img.message;
    png_image_free(&img);
    return fail("png: " + why);
  }
  ImageResult r;
  r.pixels = PixelBuffer(w, h);
  for (size_t i = 0; i < r.pixels.pixels.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    r.pixels.pixels[i] = premultiply(p[0], p[1], p[2], p[3]);
  }
  return r;
}

// Straight RGBA bytes of premultiplied pixels; `over` lays translucent pixels over white.
std::vector<uint8_t> straightBytes(const PixelBuffer& px, bool overWhite, int channels) {
  std::vector<uint8_t> out(px.pixels.size() * static_cast<size_t>(channels));
  for (size_t i = 0; i < px.pixels.size(); ++i) {
    const uint32_t p = px.pixels[i];
    const uint32_t a = p >> 24;
    uint32_t c[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
    for (auto& v : c) {
      // The colour is already scaled by alpha, so white adds just 255 - a: 100 at alpha 128
      // becomes 227. The other branch divides alpha out again: (100 * 255 + 64) / 128 = 199, so a
      // 200 that premultiply made 100 returns one lower. Alpha 0 is skipped because it would
      // divide by zero.
      if (overWhite) v = std::min<uint32_t>(255, v + (255 - a));
      else if (a > 0 && a < 255) v = std::min<uint32_t>(255, (v * 255 + a / 2) / a);
    }
    uint8_t* o = &out[i * static_cast<size_t>(channels)];
    o[0] = static_cast<uint8_t>(c[0]);
    o[1] = static_cast<uint8_t>(c[1]);
    o[2] = static_cast<uint8_t>(c[2]);
    if (channels == 4) o[3] = static_cast<uint8_t>(a);
  }
  return out;
}

}  // namespace

ImageFormat sniffImageFormat(std::span<const uint8_t> b) {
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::Jpeg;
  if (b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return ImageFormat::Png;
  if (b.size() >= 6 && (std::memcmp(b.data(), "GIF87a", 6) == 0 || std::memcmp(b.data(), "GIF89a", 6) == 0))
    return ImageFormat::Gif;
  return ImageFormat::Unknown;
}

ImageResult decodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  // Checked before any decoder sees the data; a file of exactly maxBytes still passes.
  if (bytes.size() > limits.maxBytes) return fail("picture file too large");
  switch (sniffImageFormat(bytes)) {
    case ImageFormat::Jpeg: return decodeJpeg(bytes, limits);
    case ImageFormat::Png: return decodePng(bytes, limits);
    case ImageFormat::Gif: return decodeGifFirstImage(bytes, limits);
    case ImageFormat::Unknown: break;
  }
  return fail("not a JPEG, PNG or GIF picture");
}

std::vector<uint8_t> encodeJpeg(const PixelBuffer& px, int quality) {
  // The library reads width * height pixels, so a buffer of another length would make it run past
  // the end of the converted bytes.
  if (px.empty() || px.pixels.size() != static_cast<size_t>(px.width) * px.height) return {};
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitCompress(), tjDestroy);
  if (!tj) return {};
  const auto rgb = straightBytes(px, true, 3);
  // A null pointer makes the library allocate the output itself, which is why both ways out below
  // release it with tjFree.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  if (tjCompress2(tj.get(), rgb.data(), px.width, 0, px.height, TJPF_RGB, &out, &size, TJSAMP_420,
                  std::clamp(quality, 1, 100), TJFLAG_ACCURATEDCT) != 0) {
    tjFree(out);
    return {};
  }
  std::vector<uint8_t> result(out, out + size);
  tjFree(out);
  return result;
}

std::vector<uint8_t> encodePng(const PixelBuffer& px) {
  if (px.empty() || px.pixels.size() != static_cast<size_t>(px.width) * px.height) return {};
  const auto rgba = straightBytes(px, false, 4);
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(px.width);
  img.height = static_cast<png_uint_32>(px.height);
  img.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // Without a target this call only works out the size; the second call writes the file into a
  // buffer of that size.
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

}  // namespace rt
