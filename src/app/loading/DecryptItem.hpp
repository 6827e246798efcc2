#pragma once
// The loader's item kind "Decrypt": art bundles of the maths screens, fetched as bytes. A file that
// begins with the magic "PackData" is unscrambled (zlib stream from byte 8, odd bytes unmasked);
// any other file is used as fetched. The bytes then load as art, and the item completes with the
// art's root clip (rt::art::LoadedArt).
//
// A bundle from outside the package carries code: it is used only when its detached signature
// ("<address>.sig" beside it) verifies with the public key shipped in the package. A missing or
// wrong signature, a stream that does not inflate, an inflated size over the cap, or bytes that do
// not load as art make a failed item.
#include <cstddef>
#include <span>

#include "rt/art/scramble.hpp"

class DecryptItem {
 public:
  static constexpr const char* kType = "Decrypt";
  // Cap on an unscrambled bundle's size.
  static constexpr std::size_t kDefaultMaxInflated = 64u << 20;

  // Registers the item kind with the loader (idempotent).
  static void registerItem();

  // The unscrambling step alone: scrambled files unscrambled, any other file returned unchanged.
  static rt::art::UnscrambleResult unscramble(std::span<const std::uint8_t> file);

  static void setMaxInflated(std::size_t bytes) { maxInflated_ = bytes; }
  static std::size_t maxInflated() { return maxInflated_; }

 private:
  inline static std::size_t maxInflated_ = kDefaultMaxInflated;
};
