#pragma once
// Pixel buffers as PNG files: headless output and comparison with reference pictures.
#include <optional>
#include <string>

#include "rt/core/pixels.hpp"

namespace rt {

bool writePng(const PixelBuffer& buffer, const std::string& path);
std::optional<PixelBuffer> readPng(const std::string& path);

struct ImageComparison {
  bool matches = false;
  int differingPixels = 0;  // pixels with a channel further off than the tolerance
  int maxDelta = 0;         // largest channel difference seen
  std::string detail;       // why it does not match, for test output
};

// Same size, and at most `maxDifferingPixels` pixels with any channel more than `tolerance` apart
// (antialiasing may differ slightly between library versions).
ImageComparison compareImages(const PixelBuffer& actual, const PixelBuffer& expected, int tolerance,
                              int maxDifferingPixels = 0);
ImageComparison compareWithPng(const PixelBuffer& actual, const std::string& referencePath, int tolerance,
                               int maxDifferingPixels = 0);

}  // namespace rt
