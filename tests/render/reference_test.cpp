/*
 * Compares a rendered frame of the reference scene with a committed PNG, and checks the image
 * comparison and the PNG reading and writing that this rests on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "render/scene.hpp"
#include "rt/render/png_io.hpp"

namespace {

using namespace render_test;

// Antialiasing may differ by a level or two between cairo/pixman builds.
constexpr int kTolerance = 3;
constexpr int kMaxDifferingPixels = 30;

TEST(RenderReference, SceneMatchesCommittedPicture) {
  StageFixture f;
  buildReferenceScene(*f.stage);
  const rt::PixelBuffer& frame = f.render();
  const std::string reference = std::string(TEST_SOURCE_DIR) + "/tests/render/data/scene.png";
  // Set RT_WRITE_REFERENCES=1 once to (re)write the picture after a deliberate change of the scene.
  if (std::getenv("RT_WRITE_REFERENCES")) {
    ASSERT_TRUE(rt::writePng(frame, reference));
  }
  const auto cmp = rt::compareWithPng(frame, reference, kTolerance, kMaxDifferingPixels);
  if (!cmp.matches) rt::writePng(frame, std::string(TEST_BINARY_DIR) + "/render_scene_actual.png");
  EXPECT_TRUE(cmp.matches) << cmp.detail;
}

TEST(RenderReference, ComparisonSeesADifferenceAndAWrongSize) {
  rt::PixelBuffer a(8, 8, 0xFFFFFFFF), b = a;
  b.at(3, 3) = 0xFF000000;
  EXPECT_TRUE(rt::compareImages(a, a, 0).matches);
  const auto one = rt::compareImages(b, a, kTolerance);
  EXPECT_FALSE(one.matches);
  EXPECT_EQ(one.differingPixels, 1);
  EXPECT_TRUE(rt::compareImages(b, a, kTolerance, 1).matches);
  // Tolerance 255 accepts any colour, so these two fail only because of the size and the missing
  // file.
  EXPECT_FALSE(rt::compareImages(rt::PixelBuffer(8, 9), a, 255).matches);
  EXPECT_FALSE(rt::compareWithPng(a, "/nonexistent/ref.png", 255).matches);
}

TEST(RenderReference, PngRoundTripKeepsPixels) {
  rt::PixelBuffer img(5, 3, 0xFF336699);
  img.at(0, 0) = 0x00000000;  // transparent
  img.at(4, 2) = 0x80400000;  // half-transparent dark red, premultiplied
  const std::string path = std::string(TEST_BINARY_DIR) + "/render_roundtrip.png";
  ASSERT_TRUE(rt::writePng(img, path));
  auto back = rt::readPng(path);
  ASSERT_TRUE(back);
  // PNG stores colour without premultiplied alpha: red 0x40 at alpha 0x80 becomes about 127.5, and
  // rounding there and back may cost one level.
  EXPECT_TRUE(rt::compareImages(*back, img, 1).matches);
  EXPECT_FALSE(rt::readPng("/nonexistent/x.png"));
}

}  // namespace
