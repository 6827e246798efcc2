#pragma once
// The binary bundle file: "ARTB", u16 version, u16 flags (bit 0: body deflated), u32 body size,
// then the body (zlib stream or raw). The body is a run of sections (u8 tag, u32 length, payload):
// header, pictures, symbols, in that order; unknown tags are skipped. Little-endian throughout.
// The reader treats every file as hostile: every size, count and depth is bounded.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rt/art/bundle_data.hpp"

namespace rt::art {

inline constexpr char kBundleMagic[4] = {'A', 'R', 'T', 'B'};
inline constexpr std::uint16_t kBundleVersion = 1;

struct ReadLimits {
  std::size_t maxFileSize = 64u << 20;
  std::size_t maxBodySize = 128u << 20;
  std::size_t maxStringLength = 1u << 20;
  std::uint32_t maxSymbols = 65536;
  std::uint32_t maxPictures = 4096;
  std::size_t maxPictureBytes = 32u << 20;
  int maxPictureSide = 8192;
  std::uint64_t maxTotalPixels = 32u << 20;  // decoded pictures of one bundle together
  std::uint32_t maxFrames = 20000;           // per timeline, held frames included
  std::uint64_t maxTotalFrames = 200000;     // all timelines together
  std::uint32_t maxPlacementsPerFrame = 4096;
  std::uint64_t maxTotalPlacements = 300000;  // all frames of all timelines, held frames included
  std::uint64_t maxGraphicsOps = 500000;     // all shapes together
  std::uint32_t maxGradientStops = 16;
  std::uint32_t maxFilters = 16;
  int maxDepth = 64;                      // nesting of symbols in symbols
  std::uint64_t maxInstanceCost = 200000;  // objects one instance builds at once (a frame, button states)
};

Bytes encodeBundle(const BundleData& data, bool deflate = true);

struct DecodeResult {
  bool ok = false;
  std::string error;
  BundleData data;
};
DecodeResult decodeBundle(std::span<const std::uint8_t> file, const ReadLimits& limits = {});

// A readable listing of the tree, for the compiler's dump command and for comparing bundles.
std::string dumpBundle(const BundleData& data);

}  // namespace rt::art
