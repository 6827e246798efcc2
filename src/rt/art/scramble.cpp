/*
 * Converts bundles to and from a masked zlib form behind a magic. Writing masks the whole bundle
 * and then deflates it; reading inflates into a growing buffer and masks each slice as it arrives,
 * since XOR with the same byte undoes itself. Failed reads return an error text, while a failed
 * compression returns no bytes.
 */
#include "rt/art/scramble.hpp"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace rt::art {
namespace {

// Repeats kMask in all eight bytes, then clears the even offsets. In a little-endian load offset 1
// is bits 8 to 15, giving 0xA700A700A700A700.
constexpr std::uint64_t kMaskWord = 0x0101010101010101ull * kMask & 0xFF00FF00FF00FF00ull;
// Inflate in slices this big, masking each slice while it is still in cache.
constexpr std::size_t kSlice = 256u << 10;

// Masks the odd offsets (counted from base) in [begin, end).
void maskRange(std::uint8_t* base, std::size_t begin, std::size_t end) {
  // Single steps lead up to a multiple of eight, where kMaskWord lines up with the offsets. For
  // [5, 20), bytes 5 to 7 go singly, 8 to 15 as one word and 16 to 19 singly.
  std::size_t i = begin;
  for (; i < end && (i & 7) != 0; ++i)
    if (i & 1) base[i] ^= kMask;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= end; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, base + i, 8);
      w ^= kMaskWord;
      std::memcpy(base + i, &w, 8);
    }
  }
  for (; i < end; ++i)
    if (i & 1) base[i] ^= kMask;
}

UnscrambleResult fail(std::string why) {
  UnscrambleResult r;
  r.error = std::move(why);
  return r;
}

}  // namespace

bool isScrambled(std::span<const std::uint8_t> data) {
  return data.size() >= kScrambleMagicSize && std::memcmp(data.data(), kScrambleMagic, kScrambleMagicSize) == 0;
}

void maskOddBytes(std::span<std::uint8_t> data) { maskRange(data.data(), 0, data.size()); }

Bytes scramble(std::span<const std::uint8_t> bundle, int level) {
  Bytes masked(bundle.begin(), bundle.end());
  maskOddBytes(masked);
  uLongf bound = compressBound(static_cast<uLong>(masked.size()));
  Bytes out(kScrambleMagicSize + bound);
  std::memcpy(out.data(), kScrambleMagic, kScrambleMagicSize);
  if (compress2(out.data() + kScrambleMagicSize, &bound, masked.data(), static_cast<uLong>(masked.size()), level) != Z_OK)
    return {};
  // compress2 has replaced the worst-case bound with the real length, so this cuts off the unused
  // tail.
  out.resize(kScrambleMagicSize + bound);
  return out;
}

UnscrambleResult unscramble(std::span<const std::uint8_t> file, std::size_t maxInflatedSize) {
  if (file.size() < kScrambleMagicSize) return fail("shorter than the magic");
  if (!isScrambled(file)) return fail("no magic");
  const auto stream = file.subspan(kScrambleMagicSize);
  // zlib counts input in a uInt, so the cast below would shorten a longer stream.
  if (stream.size() > UINT_MAX) return fail("stream too large");

  z_stream z{};
  if (inflateInit(&z) != Z_OK) return fail("inflate init failed");
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());

  UnscrambleResult r;
  // Bundles deflate to about a third; start there and double, never past the cap.
  std::size_t capacity = std::min(maxInflatedSize, std::max<std::size_t>(stream.size() * 4, 64u << 10));
  r.data.resize(capacity);
  std::size_t produced = 0;
  int ret = Z_OK;
  while (ret != Z_STREAM_END) {
    if (produced == capacity) {
      if (capacity == maxInflatedSize) {
        // Full at the cap: the stream must end without another byte.
        std::uint8_t probe;
        // One spare output byte tells an exact fit from an overflow: a stream of exactly the cap's
        // size may still have its end marker and checksum to read, but writes nothing here.
        z.next_out = &probe;
        z.avail_out = 1;
        ret = inflate(&z, Z_NO_FLUSH);
        if (z.avail_out == 0 || ret != Z_STREAM_END) {
          inflateEnd(&z);
          return fail(ret == Z_STREAM_END || ret == Z_OK || ret == Z_BUF_ERROR ? "inflated data over the cap"
                                                                              : "corrupt stream");
        }
        break;
      }
      capacity = std::min(maxInflatedSize, capacity * 2);
      r.data.resize(capacity);
    }
    const std::size_t slice = std::min(kSlice, capacity - produced);
    z.next_out = r.data.data() + produced;
    z.avail_out = static_cast<uInt>(slice);
    ret = inflate(&z, Z_NO_FLUSH);
    const std::size_t now = produced + (slice - z.avail_out);
    // Offsets count from the start of the bundle, so parity carries across slices. inflate keeps
    // its history in its own window, so changing bytes it has already returned does not disturb
    // later back references.
    maskRange(r.data.data(), produced, now);
    produced = now;
    if (ret == Z_STREAM_END) break;
    // Z_BUF_ERROR means no progress was possible. With the input used up, the stream stopped
    // before its end marker.
    if (ret == Z_BUF_ERROR && z.avail_in == 0) {
      inflateEnd(&z);
      return fail("truncated stream");
    }
    if (ret != Z_OK && ret != Z_BUF_ERROR) {
      inflateEnd(&z);
      return fail("corrupt stream");
    }
  }
  const bool trailing = z.avail_in != 0;
  inflateEnd(&z);
  if (trailing) return fail("bytes after the stream");
  r.data.resize(produced);
  r.ok = true;
  return r;
}

UnscrambleResult unscrambleIfNeeded(std::span<const std::uint8_t> file, std::size_t maxInflatedSize) {
  if (isScrambled(file)) return unscramble(file, maxInflatedSize);
  UnscrambleResult r;
  r.ok = true;
  r.data.assign(file.begin(), file.end());
  return r;
}

}  // namespace rt::art
