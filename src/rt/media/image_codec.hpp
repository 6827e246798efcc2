#pragma once
// Picture files to pixels and back. Decoding takes JPEG, PNG and GIF (first frame) and never
// trusts the file: too large or corrupt data gives an error result, not a crash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rt/core/pixels.hpp"

namespace rt {

struct ImageLimits {
  int maxWidth = 4096;
  int maxHeight = 4096;
  size_t maxBytes = 32u << 20;  // of the file
};

struct ImageResult {
  PixelBuffer pixels;  // premultiplied ARGB32
  std::string error;   // empty on success
  bool ok() const { return error.empty(); }
};

enum class ImageFormat { Unknown, Jpeg, Png, Gif };
ImageFormat sniffImageFormat(std::span<const uint8_t> bytes);

ImageResult decodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits = {});

// JPEG of the pixels at quality 1..100. JPEG has no alpha: translucent pixels are laid over white.
// Empty on failure.
std::vector<uint8_t> encodeJpeg(const PixelBuffer& pixels, int quality = 80);
// PNG with alpha (screenshots, tests). Empty on failure.
std::vector<uint8_t> encodePng(const PixelBuffer& pixels);

}  // namespace rt
