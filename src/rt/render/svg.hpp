#pragma once
// Vector pictures: SVG documents rasterised with librsvg, where the build has it.
#include <optional>
#include <string_view>

#include "rt/core/pixels.hpp"

namespace rt {

// Whether this build can rasterise SVG at all.
bool svgSupported();

// The document drawn into a width x height transparent buffer, fitted as its viewBox and
// preserveAspectRatio say; width or height 0: the document's own size. nullopt on a bad document
// or without SVG support.
std::optional<PixelBuffer> rasterizeSvg(std::string_view bytes, int width = 0, int height = 0);

}  // namespace rt
