#pragma once
// Pictures embedded in bundles: PNG and JPEG decoded to pixels, SVG drawings rendered at their size.
#include <cstdint>
#include <memory>
#include <string>

#include "rt/art/bundle_data.hpp"
#include "rt/core/pixels.hpp"

namespace rt::art {

struct PictureResult {
  std::shared_ptr<const PixelBuffer> pixels;  // null on failure
  std::string error;
};

// Refuses pictures wider or taller than maxSide before decoding anything.
PictureResult decodePicture(const PictureDef& picture, int maxSide);

// Pixel size without decoding (0 x 0 when the header is not understood); SVG gives its drawing size.
bool pictureSize(const PictureDef& picture, int& width, int& height);

}  // namespace rt::art
