#pragma once
// A mono 16-bit PCM wav file in memory, for generated sounds (the voice tool's music, test tones).
// Header-only, so tools that do not link rt can use it.
#include <cstdint>
#include <cstring>
#include <vector>

namespace rt {

inline std::vector<uint8_t> monoWav16(const std::vector<int16_t>& samples, int rate) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> w(44 + dataBytes);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) w[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
  };
  auto put16 = [&](size_t at, uint16_t v) {
    w[at] = static_cast<uint8_t>(v);
    w[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  std::memcpy(&w[0], "RIFF", 4);
  put32(4, 36 + dataBytes);
  std::memcpy(&w[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);  // PCM
  put16(22, 1);  // mono
  put32(24, static_cast<uint32_t>(rate));
  put32(28, static_cast<uint32_t>(rate * 2));
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&w[36], "data", 4);
  put32(40, dataBytes);
  if (dataBytes > 0) std::memcpy(&w[44], samples.data(), dataBytes);
  return w;
}

}  // namespace rt
