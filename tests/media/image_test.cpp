// Picture decoding and encoding: round trips, and bad or oversized files as error results.
#include <gtest/gtest.h>

#include <cstdlib>

#include "rt/media/image_codec.hpp"

namespace {

// Sends small pictures through the encoders and back through decodeImage, and feeds the decoder
// damaged or oversized files. The opaque gradient, with red rising along x and green along y, is
// the source for the JPEG round trip and for most of the damaged files, and channelDiff measures
// what a round trip costs. GIF input comes from a handwritten byte array. A failed decode has to
// give an error and an empty pixel buffer.
rt::PixelBuffer gradient(int w, int h) {
  rt::PixelBuffer px(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px.at(x, y) = 0xFF000000u | (static_cast<uint32_t>(x * 255 / w) << 16) | (static_cast<uint32_t>(y * 255 / h) << 8) | 0x60;
  return px;
}

// Shifts of 0, 8, 16 and 24 select blue, green, red and alpha. The casts come before the
// subtraction because an unsigned difference would wrap around: 0x10 against 0x20 has to give 16.
int channelDiff(uint32_t a, uint32_t b, int shift) {
  return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
}

// A 2x1 GIF: a red and a transparent pixel.
const std::vector<uint8_t> kGif = {
    'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,    // screen 2x1, 2-colour table
    0xFF, 0, 0, 0, 0, 0,                                    // red, black
    0x21, 0xF9, 4, 1, 0, 0, 1, 0,                            // colour 1 is transparent
    0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0,                        // image 2x1
    2, 2, 0x44, 0x0A, 0, 0x3B};

TEST(ImageCodec, JpegRoundTripStaysClose) {
  const auto src = gradient(200, 200);
  const auto jpeg = rt::encodeJpeg(src, 80);
  ASSERT_FALSE(jpeg.empty());
  EXPECT_EQ(rt::sniffImageFormat(jpeg), rt::ImageFormat::Jpeg);
  const auto back = rt::decodeImage(jpeg);
  ASSERT_TRUE(back.ok()) << back.error;
  // The loop below indexes both buffers by the source's size, so a wrong size must end the test
  // here.
  ASSERT_EQ(back.pixels.width, 200);
  ASSERT_EQ(back.pixels.height, 200);
  double total = 0;
  int worst = 0;
  for (size_t i = 0; i < src.pixels.size(); ++i) {
    ASSERT_EQ(rt::PixelBuffer::alpha(back.pixels.pixels[i]), 255);
    for (int shift : {0, 8, 16}) {
      const int d = channelDiff(src.pixels[i], back.pixels.pixels[i], shift);
      total += d;
      worst = std::max(worst, d);
    }
  }
  // JPEG is lossy, so the mean and the worst difference are bounded instead of compared exactly.
  // The mean is over three channels because alpha is checked separately.
  EXPECT_LT(total / (src.pixels.size() * 3.0), 3.0);
  EXPECT_LT(worst, 40);
}

TEST(ImageCodec, PngRoundTripKeepsAlpha) {
  rt::PixelBuffer src(3, 2);
  // No colour channel may exceed its alpha in this form: 0x80400000 holds red 0x40 under alpha
  // 0x80.
  src.pixels = {0xFFFF0000, 0x80400000, 0x00000000, 0xFF00FF00, 0x40101010, 0xFF0000FF};  // premultiplied
  const auto png = rt::encodePng(src);
  const auto back = rt::decodeImage(png);
  ASSERT_TRUE(back.ok()) << back.error;
  ASSERT_EQ(back.pixels.pixels.size(), src.pixels.size());
  // PNG stores colours not multiplied by alpha, so they are divided on the way out and multiplied
  // on the way in. Red 64 at alpha 128 becomes about 128 and then 64 again; rounding may cost 1.
  for (size_t i = 0; i < src.pixels.size(); ++i)
    for (int shift : {0, 8, 16, 24}) EXPECT_LE(channelDiff(src.pixels[i], back.pixels.pixels[i], shift), 1) << i;
}

TEST(ImageCodec, GifFirstFrameWithTransparency) {
  const auto r = rt::decodeImage(kGif);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.pixels.width, 2);
  EXPECT_EQ(r.pixels.at(0, 0), 0xFFFF0000u);
  EXPECT_EQ(rt::PixelBuffer::alpha(r.pixels.at(1, 0)), 0);
}

TEST(ImageCodec, BadAndOversizedPicturesAreErrors) {
  const auto jpeg = rt::encodeJpeg(gradient(64, 64), 80);
  const auto png = rt::encodePng(gradient(64, 64));
  auto cut = [](std::vector<uint8_t> v, size_t n) { v.resize(std::min(n, v.size())); return v; };
  // The position must lie inside the file, as it is not checked. Byte 17 of a PNG, used below, is
  // part of the width in its header.
  auto flip = [](std::vector<uint8_t> v, size_t at) { v[at] ^= 0xFF; return v; };
  std::vector<uint8_t> hugeGif = kGif;
  // Bytes 6 and 7 hold the screen width with the low byte first: 0x2710 is 10000.
  hugeGif[6] = 0x10, hugeGif[7] = 0x27;  // 10000 pixels wide
  std::vector<uint8_t> hugeFrameGif = kGif;
  // The image block starts at 13 + 6 + 8 = 27, after the header, the colour table and the
  // transparency block, and its width follows 5 bytes later. Cutting at 27, as a case below does,
  // removes exactly the image.
  hugeFrameGif[32] = 0xFF, hugeFrameGif[33] = 0xFF;  // a small screen holding an image 65535 wide
  struct Case { const char* what; std::vector<uint8_t> bytes; rt::ImageLimits limits; };
  const std::vector<Case> cases = {
      {"empty", {}, {}},
      {"not a picture", std::vector<uint8_t>(100, 7), {}},
      {"jpeg header only", cut(jpeg, 12), {}},
      {"png cut in the header", cut(png, 20), {}},
      {"png with a broken header", flip(png, 17), {}},
      {"png cut in the data", cut(png, png.size() / 2), {}},
      {"gif cut short", cut(kGif, 10), {}},
      {"gif screen too wide", hugeGif, {}},
      {"gif image larger than its screen", hugeFrameGif, {}},
      {"gif without an image", cut(kGif, 27), {}},
      {"png over the size limit", png, {32, 32, 1u << 20}},
      {"jpeg over the size limit", jpeg, {64, 32, 1u << 20}},
      {"file over the byte limit", png, {4096, 4096, 100}},
  };
  for (const auto& c : cases) {
    const auto r = rt::decodeImage(c.bytes, c.limits);
    EXPECT_FALSE(r.ok()) << c.what;
    // Rows decoded before the error must not be handed out, as could happen with the PNG cut in
    // its data.
    EXPECT_TRUE(r.pixels.empty()) << c.what;
  }
  // The default cap is 4096 on each side.
  const auto wide = rt::encodePng(rt::PixelBuffer(4097, 1, 0xFF000000));
  EXPECT_FALSE(rt::decodeImage(wide).ok());
  // The cap itself is still allowed: 4096 passes where 4097 fails.
  EXPECT_TRUE(rt::decodeImage(rt::encodePng(rt::PixelBuffer(4096, 1, 0xFF000000))).ok());
}

}  // namespace
