/*
 * Turns the bytes of a GIF into premultiplied pixels of its first image without an image library.
 * One offset walks the file: the 13 fixed bytes, an optional global colour table, extensions, the
 * image descriptor, an optional local table, then the compressed data. The sub-blocks are joined
 * into one buffer, LZW expands it into palette indices, and a last loop maps these to colours and
 * puts interlaced rows in place. Dimensions are checked before the index and pixel buffers are
 * sized from them.
 */
#include "rt/media/gif_decode.hpp"

#include <array>
#include <string>
#include <vector>

namespace rt {
namespace {

ImageResult fail(std::string why) {
  ImageResult r;
  r.error = "gif: " + std::move(why);
  return r;
}

bool tooLarge(int w, int h, const ImageLimits& limits) {
  return w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight;
}

// Little-endian and without a bounds check: the caller makes sure that at + 1 is inside the data.
int u16(std::span<const uint8_t> b, size_t at) { return b[at] | (b[at + 1] << 8); }

// The data of a run of sub-blocks starting at `at`, which moves past the terminator. A file cut
// inside the run gives what is there.
std::vector<uint8_t> subBlocks(std::span<const uint8_t> b, size_t& at) {
  std::vector<uint8_t> data;
  while (at < b.size() && b[at] != 0) {
    const size_t n = b[at];
    // The length byte may promise more than the file holds, so the copy stops at the end. `at`
    // still moves by the full length and can end up past the data, so callers compare it with the
    // size before reading on.
    const size_t end = std::min(b.size(), at + 1 + n);
    data.insert(data.end(), b.begin() + static_cast<std::ptrdiff_t>(at + 1), b.begin() + static_cast<std::ptrdiff_t>(end));
    at += 1 + n;
  }
  ++at;
  return data;
}

// GIF's variable-width LZW: codes of 3 to 12 bits, least significant bit first. Writes at most
// `count` indices; false when the stream is invalid or ends before `count` of them.
bool inflateLzw(const std::vector<uint8_t>& data, int minCodeSize, size_t count, std::vector<uint8_t>& out) {
  constexpr int kMaxCodes = 4096;
  std::array<uint16_t, kMaxCodes> prefix{};
  std::array<uint8_t, kMaxCodes> suffix{};
  std::array<uint8_t, kMaxCodes + 1> stack{};
  const int clear = 1 << minCodeSize, end = clear + 1;
  for (int i = 0; i < clear; ++i) suffix[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  int codeSize = minCodeSize + 1, next = clear + 2, prev = -1;
  uint8_t first = 0;
  uint32_t bits = 0;
  int bitCount = 0;
  size_t at = 0;
  out.clear();
  out.reserve(count);
  while (out.size() < count) {
    while (bitCount < codeSize && at < data.size()) {
      bits |= uint32_t{data[at++]} << bitCount;
      bitCount += 8;
    }
    if (bitCount < codeSize) return false;
    int code = static_cast<int>(bits & ((1u << codeSize) - 1));
    bits >>= codeSize;
    bitCount -= codeSize;
    if (code == clear) {
      codeSize = minCodeSize + 1;
      next = clear + 2;
      prev = -1;
      continue;
    }
    if (code == end) return false;
    size_t depth = 0;
    if (prev < 0) {
      // After a clear code there is no previous string to extend, so the next code has to be a
      // plain index.
      if (code > clear) return false;
      first = static_cast<uint8_t>(code);
      stack[depth++] = first;
    } else {
      if (code > next) return false;
      const int in = code;
      if (code == next) {  // the code being defined: the previous string and its own first byte
        stack[depth++] = first;
        code = prev;
      }
      while (code >= clear) {  // every entry's prefix is an older code, so this ends
        stack[depth++] = suffix[static_cast<size_t>(code)];
        code = prefix[static_cast<size_t>(code)];
      }
      // The walk yields the string backwards. What is left here is its first byte, pushed last so
      // that it comes off the stack first.
      first = static_cast<uint8_t>(code);
      stack[depth++] = first;
      if (next < kMaxCodes) {
        prefix[static_cast<size_t>(next)] = static_cast<uint16_t>(prev);
        suffix[static_cast<size_t>(next)] = first;
        // The width grows once the next free code no longer fits. With minCodeSize 2, codes start
        // at 3 bits and next at 6; after entries 6 and 7, next is 8 and codes take 4 bits. At 4096
        // entries the table stays as it is until a clear code.
        if (++next == (1 << codeSize) && codeSize < 12) ++codeSize;
      }
      code = in;
    }
    prev = code;
    while (depth > 0 && out.size() < count) out.push_back(stack[--depth]);
  }
  return true;
}

// Decoded row r of an interlaced image lands on this row.
int interlacedRow(int r, int h) {
  // With h = 10 the passes hold 2, 1, 2 and 5 rows. r = 3 skips the 2 and the 1, becomes row 0 of
  // the third pass and lands on row 2.
  static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    const int rows = kStart[pass] < h ? (h - kStart[pass] + kStep[pass] - 1) / kStep[pass] : 0;
    if (r < rows) return kStart[pass] + r * kStep[pass];
    r -= rows;
  }
  return 0;
}

}  // namespace

ImageResult decodeGifFirstImage(std::span<const uint8_t> b, const ImageLimits& limits) {
  if (b.size() < 13) return fail("truncated");
  if (tooLarge(u16(b, 6), u16(b, 8), limits)) return fail("picture too large");
  std::vector<uint32_t> palette;
  size_t at = 13;
  auto readTable = [&](uint8_t tableFlags) {
    const size_t n = size_t{2} << (tableFlags & 7);
    palette.assign(n, 0xFF000000u);  // entries a cut file lacks stay black
    for (size_t i = 0; i < n && at + 3 * i + 2 < b.size(); ++i)
      palette[i] = 0xFF000000u | (uint32_t{b[at + 3 * i]} << 16) | (uint32_t{b[at + 3 * i + 1]} << 8) | b[at + 3 * i + 2];
    at += 3 * n;
  };
  if (b[10] & 0x80) readTable(b[10]);
  int transparent = -1;
  while (at < b.size() && b[at] == 0x21) {  // extensions before the image
    if (at + 1 >= b.size()) return fail("corrupt");
    const uint8_t label = b[at + 1];
    at += 2;
    const auto data = subBlocks(b, at);
    // The index counts only when the low flag bit is set; otherwise an earlier value, or -1,
    // stays.
    if (label == 0xF9 && data.size() >= 4 && (data[0] & 1)) transparent = data[3];
  }
  if (at + 10 > b.size() || b[at] != 0x2C) return fail("corrupt");
  const int w = u16(b, at + 5), h = u16(b, at + 7);
  const uint8_t flags = b[at + 9];
  at += 10;
  if (tooLarge(w, h, limits)) return fail("picture too large");
  if (flags & 0x80) readTable(flags);
  if (at >= b.size()) return fail("truncated");
  const int minCodeSize = b[at++];
  if (minCodeSize < 1 || minCodeSize > 11) return fail("corrupt");
  std::vector<uint8_t> indices;
  if (!inflateLzw(subBlocks(b, at), minCodeSize, static_cast<size_t>(w) * static_cast<size_t>(h), indices))
    return fail("corrupt image data");

  ImageResult r;
  r.pixels = PixelBuffer(w, h);
  const bool interlaced = flags & 0x40;
  for (int row = 0; row < h; ++row) {
    const int y = interlaced ? interlacedRow(row, h) : row;
    for (int x = 0; x < w; ++x) {
      const uint8_t i = indices[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      // An index is 0 to 255, so a `transparent` of -1 matches none. Indices beyond the palette
      // become opaque black.
      r.pixels.at(x, y) = i == transparent ? 0u : i < palette.size() ? palette[i] : 0xFF000000u;
    }
  }
  return r;
}

}  // namespace rt
