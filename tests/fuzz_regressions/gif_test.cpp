// GIF decoding: the inputs the fuzzer found, and round trips through an independent LZW encoder
// (table growth, a full table, resets, interlacing) that the first-image decoder must read back.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "rt/media/image_codec.hpp"

namespace {

using Bytes = std::vector<uint8_t>;

// GIF LZW of `indices`: a clear code first, and again each time the table fills when `reset`.
Bytes lzw(const Bytes& indices, int minCodeSize, bool reset) {
  Bytes out;
  uint32_t bits = 0;
  int count = 0, codeSize = minCodeSize + 1;
  auto emit = [&](int code) {
    bits |= static_cast<uint32_t>(code) << count;
    for (count += codeSize; count >= 8; count -= 8, bits >>= 8) out.push_back(static_cast<uint8_t>(bits));
  };
  const int clear = 1 << minCodeSize;
  std::map<std::pair<int, int>, int> table;
  int next = clear + 2;
  emit(clear);
  int prefix = indices[0];
  for (size_t i = 1; i < indices.size(); ++i) {
    const auto key = std::make_pair(prefix, int{indices[i]});
    if (auto it = table.find(key); it != table.end()) {
      prefix = it->second;
      continue;
    }
    emit(prefix);
    if (next < 4096) {
      table[key] = next;
      if (next++ == (1 << codeSize) && codeSize < 12) ++codeSize;
    } else if (reset) {
      emit(clear);
      table.clear();
      next = clear + 2;
      codeSize = minCodeSize + 1;
    }
    prefix = indices[i];
  }
  emit(prefix);
  emit(clear + 1);
  if (count > 0) out.push_back(static_cast<uint8_t>(bits));
  return out;
}

// A GIF of one image with a 256-entry grey table (entry i is i, i, i).
Bytes gif(int w, int h, const Bytes& indices, bool interlaced, bool reset) {
  Bytes f = {'G', 'I', 'F', '8', '9', 'a', static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8),
             static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), 0x87, 0, 0};
  for (int i = 0; i < 256; ++i) f.insert(f.end(), 3, static_cast<uint8_t>(i));
  const Bytes image = {0x2C, 0, 0, 0, 0, static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8),
                       static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8),
                       static_cast<uint8_t>(interlaced ? 0x40 : 0), 8};
  f.insert(f.end(), image.begin(), image.end());
  const Bytes data = lzw(indices, 8, reset);
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t n = std::min<size_t>(255, data.size() - at);
    f.push_back(static_cast<uint8_t>(n));
    f.insert(f.end(), data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  f.push_back(0);
  f.push_back(0x3B);
  return f;
}

int interlacedSourceRow(int y, int h) {
  int row = 0;
  for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
    for (int r = start; r < h; r += step, ++row)
      if (r == y) return row;
  }
  return -1;
}

TEST(FuzzGif, EncodedImagesDecodeToTheirIndices) {
  const int w = 300, h = 37;  // enough codes to fill the table several times
  Bytes indices(static_cast<size_t>(w) * h);
  uint32_t seed = 12345;
  for (size_t i = 0; i < indices.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    // Runs and noise, so both long strings and new entries appear.
    indices[i] = (i / 7) % 3 == 0 ? static_cast<uint8_t>(i / 50) : static_cast<uint8_t>(seed >> 24);
  }
  for (bool interlaced : {false, true}) {
    for (bool reset : {true, false}) {
      SCOPED_TRACE(std::string(interlaced ? "interlaced" : "progressive") + (reset ? ", resets" : ", full table kept"));
      const auto r = rt::decodeImage(gif(w, h, indices, interlaced, reset));
      ASSERT_TRUE(r.ok()) << r.error;
      ASSERT_EQ(r.pixels.width, w);
      ASSERT_EQ(r.pixels.height, h);
      for (int y = 0; y < h; ++y) {
        const int source = interlaced ? interlacedSourceRow(y, h) : y;
        for (int x = 0; x < w; ++x) {
          const uint8_t g = indices[static_cast<size_t>(source) * w + x];
          ASSERT_EQ(r.pixels.at(x, y), 0xFF000000u | g << 16 | g << 8 | g) << x << "," << y;
        }
      }
    }
  }
}

// Each of these made the previous GIF decoder (SDL_image) write outside its buffers.
TEST(FuzzGif, CraftedCodeStreamsAreErrorsOrPictures) {
  const Bytes screenSmallerThanImage = {
      0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02, 0x00, 0x00, 0xff, 0x00, 0x2c, 0x10, 0x00,
      0x00, 0x00, 0x02, 0x00, 0x5b, 0x00, 0x00, 0x02, 0x03, 0x44, 0xb4, 0x13, 0x13, 0x00, 0x00, 0xfd,
      0x7f, 0x00, 0x00, 0x03, 0x03, 0x03, 0x03, 0x00, 0x47, 0x49, 0x46, 0x13, 0x13, 0x02, 0x00, 0x3b};
  for (const Bytes& bytes : {screenSmallerThanImage}) {
    const auto r = rt::decodeImage(bytes);
    if (r.ok()) EXPECT_EQ(r.pixels.pixels.size(), static_cast<size_t>(r.pixels.width) * r.pixels.height);
    else EXPECT_TRUE(r.pixels.empty());
  }
}

}  // namespace
