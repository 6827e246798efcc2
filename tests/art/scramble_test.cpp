/*
 * Checks unscrambling against files packed by hand with zlib as well as against the output of
 * `scramble()`, so an error made alike in both directions can't cancel out. A scrambled file is
 * the eight bytes "PackData" followed by a zlib stream, and in the inflated data the bytes at odd
 * offsets are XORed with `kMask`. XOR undoes itself, so one loop serves for masking and unmasking.
 * The remaining tests cover refused input, the cap on the inflated size and files that lack the
 * magic.
 */
#include "rt/art/scramble.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>

using namespace rt::art;

namespace {

Bytes randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (auto& v : b) v = static_cast<std::uint8_t>(rng() % 7);  // compressible, like real bundles
  return b;
}

// A scrambled file made by hand from already-masked data, independent of scramble().
Bytes packByHand(const Bytes& masked) {
  // The worst-case size, used to allocate the buffer. `compress` replaces `len` with the real
  // length, and the `resize` below cuts the slack, which would otherwise count as bytes after the
  // stream.
  uLongf len = compressBound(static_cast<uLong>(masked.size()));
  Bytes out(8 + len);
  std::memcpy(out.data(), "PackData", 8);
  EXPECT_EQ(compress(out.data() + 8, &len, masked.data(), static_cast<uLong>(masked.size())), Z_OK);
  out.resize(8 + len);
  return out;
}

Bytes maskNaively(Bytes b) {
  // Changes offsets 1, 3, 5 and so on; data of no or one byte comes back as it was.
  for (std::size_t i = 1; i < b.size(); i += 2) b[i] ^= kMask;
  return b;
}

}  // namespace

TEST(Unscramble, EvenOffsetsKeptOddOffsetsMasked) {
  const Bytes inflated = {0x11, 0x22, 0x33, 0x44, 0x55};
  auto r = unscramble(packByHand(inflated));
  ASSERT_TRUE(r.ok) << r.error;
  const Bytes want = {0x11, static_cast<std::uint8_t>(0x22 ^ kMask), 0x33, static_cast<std::uint8_t>(0x44 ^ kMask), 0x55};
  EXPECT_EQ(r.data, want);
}

// Sizes around the word width and the inflate slice, where the fast masking changes step.
TEST(Unscramble, MatchesNaiveMaskingAtEverySize) {
  for (std::size_t n : {0u, 1u, 2u, 7u, 8u, 9u, 15u, 17u, (256u << 10) - 1, (256u << 10) + 3, 700001u}) {
    const Bytes plain = randomBytes(n, static_cast<unsigned>(n));
    auto r = unscramble(packByHand(maskNaively(plain)));
    ASSERT_TRUE(r.ok) << n << ": " << r.error;
    EXPECT_EQ(r.data, plain) << "size " << n;
    // The hand-packed file above pins down the format; this round trip then holds `scramble()` to
    // it.
    auto back = unscramble(scramble(plain));
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.data, plain) << "size " << n;
  }
}

TEST(Unscramble, RejectsBadInput) {
  const Bytes plain = randomBytes(5000, 1);
  const Bytes good = scramble(plain);
  Bytes corrupt = good;
  // Offset 20 lies past the eight-byte magic and the two-byte zlib header, so the damage falls in
  // the compressed data.
  corrupt[20] ^= 0xFF;
  corrupt[21] ^= 0xFF;
  Bytes trailing = good;
  trailing.push_back(0);
  struct Case {
    const char* what;
    Bytes file;
    std::size_t cap;
  } cases[] = {
      {"no magic", Bytes{'P', 'a', 'c', 'k', 'D', 'a', 't', 'b', 0x78, 0x9c}, kDefaultMaxInflated},
      {"shorter than the magic", Bytes{'P', 'a', 'c', 'k'}, kDefaultMaxInflated},
      {"magic only", Bytes(good.begin(), good.begin() + 8), kDefaultMaxInflated},
      {"corrupt stream", corrupt, kDefaultMaxInflated},
      {"truncated stream", Bytes(good.begin(), good.end() - 10), kDefaultMaxInflated},
      {"bytes after the stream", trailing, kDefaultMaxInflated},
      {"over the cap", good, plain.size() - 1},
  };
  // A refusal must also leave `data` empty, so a caller never gets the part inflated before the
  // error.
  for (auto& c : cases) {
    auto r = unscramble(c.file, c.cap);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
    EXPECT_TRUE(r.data.empty()) << c.what;
  }
  auto exact = unscramble(good, plain.size());
  ASSERT_TRUE(exact.ok) << "a cap of exactly the size holds it: " << exact.error;
  EXPECT_EQ(exact.data, plain);
}

TEST(Unscramble, FilesWithoutTheMagicAreUsedUnchanged) {
  // "Pack" ends in the middle of the magic: `unscramble` refuses it in the test above, while
  // `unscrambleIfNeeded` takes it as a plain file.
  for (const Bytes& b : {Bytes{}, Bytes{'P', 'a', 'c', 'k'}, Bytes{'A', 'R', 'T', 'B', 1, 0, 0, 0, 0, 0}}) {
    EXPECT_FALSE(isScrambled(b));
    auto r = unscrambleIfNeeded(b);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.data, b);
  }
  EXPECT_TRUE(isScrambled(scramble(Bytes{1, 2, 3})));
}
