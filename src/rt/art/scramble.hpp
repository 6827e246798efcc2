#pragma once
// The scrambled form of art bundles: the magic "PackData", then one zlib stream whose inflated bytes
// are the bundle with every odd-offset byte XOR kMask. Bundles without the magic are used unchanged.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rt/art/bytes.hpp"

namespace rt::art {

inline constexpr char kScrambleMagic[8] = {'P', 'a', 'c', 'k', 'D', 'a', 't', 'a'};
inline constexpr std::size_t kScrambleMagicSize = sizeof(kScrambleMagic);
// The one mask of every scrambled bundle; reader and writer take it from here only.
inline constexpr std::uint8_t kMask = 0xA7;
// Default cap on the inflated size (a bundle of the package is a few MB at most).
inline constexpr std::size_t kDefaultMaxInflated = 256u << 20;

bool isScrambled(std::span<const std::uint8_t> data);

// XORs every odd-offset byte of `data` (offsets counted from `data[0]`) with kMask, in place.
void maskOddBytes(std::span<std::uint8_t> data);

Bytes scramble(std::span<const std::uint8_t> bundle, int level = 6);

struct UnscrambleResult {
  bool ok = false;
  std::string error;  // empty when ok
  Bytes data;
};

// Errors: no magic, shorter than the magic, corrupt or truncated stream, bytes after the stream,
// inflated data over maxInflatedSize.
UnscrambleResult unscramble(std::span<const std::uint8_t> file, std::size_t maxInflatedSize = kDefaultMaxInflated);

// What the loader wants: scrambled files unscrambled, anything else returned as it is.
UnscrambleResult unscrambleIfNeeded(std::span<const std::uint8_t> file,
                                    std::size_t maxInflatedSize = kDefaultMaxInflated);

}  // namespace rt::art
