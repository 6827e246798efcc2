// Pictures from the network and from bundles: JPEG, PNG, GIF under a dimension cap, and the
// bundle's picture path (which also renders SVG) under its side cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "rt/art/picture_decode.hpp"
#include "rt/media/image_codec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the path, so one corpus serves both readers.
  const std::uint8_t selector = data[0];
  const std::span bytes(data + 1, size - 1);
  if (selector < 0x80) {
    rt::ImageLimits limits;
    limits.maxWidth = 512;
    limits.maxHeight = 512;
    auto r = rt::decodeImage(bytes, limits);
    if (r.ok() && (r.pixels.width > limits.maxWidth || r.pixels.height > limits.maxHeight)) std::abort();
    return 0;
  }
  rt::art::PictureDef picture;
  picture.format = static_cast<rt::art::PictureDef::Format>(1 + selector % 3);
  picture.bytes.assign(bytes.begin(), bytes.end());
  int w = 0, h = 0;
  rt::art::pictureSize(picture, w, h);
  constexpr int kSide = 512;
  auto r = rt::art::decodePicture(picture, kSide);
  if (r.pixels && (r.pixels->width > kSide || r.pixels->height > kSide)) std::abort();
  return 0;
}
