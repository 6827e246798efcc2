// The "PackData" unscrambler: magic, one zlib stream, the odd-byte mask, the inflated-size cap.
// A success must come back the same through scramble(), and never exceed the cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "rt/art/scramble.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kCap = 1u << 20;
  const std::span input(data, size);
  auto plain = rt::art::unscramble(input, kCap);
  if (plain.ok != plain.error.empty()) std::abort();
  if (!plain.ok) return 0;
  if (plain.data.size() > kCap) std::abort();
  auto again = rt::art::unscramble(rt::art::scramble(plain.data), kCap);
  if (!again.ok || again.data != plain.data) std::abort();
  auto passed = rt::art::unscrambleIfNeeded(input, kCap);
  if (!passed.ok || passed.data != plain.data) std::abort();
  return 0;
}
