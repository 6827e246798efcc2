#pragma once
// The first image of a GIF, decoded here rather than by SDL_image: its LZW decoder writes past
// its own buffers on crafted streams, and GIFs come from the network.
#include <cstdint>
#include <span>

#include "rt/media/image_codec.hpp"

namespace rt {

// Pixels at the first image's own size (premultiplied; the transparent index of the graphic
// control extension gives 0). Sizes over the limits are refused before anything is allocated.
ImageResult decodeGifFirstImage(std::span<const uint8_t> bytes, const ImageLimits& limits);

}  // namespace rt
