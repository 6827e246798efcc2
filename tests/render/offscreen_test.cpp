/*
 * Covers drawing into buffers without a renderer, the pixel overlap of two objects, the planning
 * of redraw areas and the rasterising of SVG documents. Expected values follow from simple
 * rectangles and discs. In a redraw plan an empty list means nothing to draw, while no list at all
 * means a full redraw.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/scene.hpp"
#include "rt/render/dirty_region.hpp"
#include "rt/render/offscreen.hpp"
#include "rt/render/svg.hpp"

namespace {

using namespace render_test;

TEST(Offscreen, SnapshotIsWhiteBackedAndIgnoresTheObjectsOwnPlacement) {
  rt::Loop loop;
  auto screen = rt::make<rt::Sprite>();
  screen->addChild(rectShape(10, 10, 20, 20, 0xFF0000));
  // Position, scale and alpha of the screen itself must leave no trace: its child is still found
  // opaque and unscaled at 10 to 30.
  screen->setX(300);
  screen->setScaleX(3);
  screen->setAlpha(0.2);
  const rt::PixelBuffer pic = rt::snapshot(*screen);
  ASSERT_EQ(pic.width, 1280);
  ASSERT_EQ(pic.height, 800);
  EXPECT_EQ(pic.at(15, 15), 0xFFFF0000u);
  EXPECT_EQ(pic.at(35, 15), 0xFFFFFFFFu);
  EXPECT_EQ(pic.at(1279, 799), 0xFFFFFFFFu);
}

TEST(Offscreen, ExtraMatrixAndTransparentClear) {
  rt::Loop loop;
  auto dot = rectShape(0, 0, 2, 2, 0x0000FF);
  // Scale 2 and offset 4 put the 2x2 dot on pixels 4 to 7, so (8, 8) is the first one past its
  // corner.
  const rt::PixelBuffer pic = rt::drawToBuffer(*dot, 10, 10, rt::Matrix::compose(4, 4, 2, 2, 0));
  EXPECT_EQ(pic.at(0, 0), 0u);
  EXPECT_EQ(pic.at(5, 5), 0xFF0000FFu);
  EXPECT_EQ(pic.at(8, 8), 0u);
  // Drawing into an existing buffer keeps what is there.
  rt::PixelBuffer base(10, 10, 0xFFFFFFFF);
  rt::drawInto(base, *dot);
  EXPECT_EQ(base.at(1, 1), 0xFF0000FFu);
  EXPECT_EQ(base.at(5, 5), 0xFFFFFFFFu);
}

struct OverlapCase {
  const char* name;
  double ax, ay, bx, by;
  // A fill alpha of 0.3 gives about 77 of 255, enough for threshold 1 but not for 128. The opaque
  // disc does not make up for the faint one, whichever is passed first.
  double bFillAlpha;
  int threshold;
  bool expected;
};

class PixelsOverlap : public ::testing::TestWithParam<OverlapCase> {};

// Two 20x20 discs (drawn from their top-left corner) placed on a stage.
TEST_P(PixelsOverlap, Table) {
  const OverlapCase& c = GetParam();
  StageFixture f(400, 400);
  auto a = circleShape(10, 10, 10, 0xFF0000);
  auto b = circleShape(10, 10, 10, 0x00FF00, c.bFillAlpha);
  a->setX(c.ax);
  a->setY(c.ay);
  b->setX(c.bx);
  b->setY(c.by);
  f.stage->addChild(a);
  f.stage->addChild(b);
  EXPECT_EQ(rt::pixelsOverlap(*a, *b, c.threshold), c.expected);
  EXPECT_EQ(rt::pixelsOverlap(*b, *a, c.threshold), c.expected);
}

// In CornersOfBoxesOnly the centres are about 22.6 apart, more than both radii of 10 together,
// though the 20x20 boxes share a 4x4 corner. In DiscsOverlap they are 12 apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, PixelsOverlap,
    ::testing::Values(OverlapCase{"FarApart", 0, 0, 100, 100, 1, 1, false},
                      OverlapCase{"CornersOfBoxesOnly", 0, 0, 16, 16, 1, 1, false},
                      OverlapCase{"DiscsOverlap", 0, 0, 12, 0, 1, 1, true},
                      OverlapCase{"SamePlace", 50, 50, 50, 50, 1, 1, true},
                      OverlapCase{"FaintOverlapAboveLowThreshold", 0, 0, 10, 0, 0.3, 1, true},
                      OverlapCase{"FaintOverlapBelowHighThreshold", 0, 0, 10, 0, 0.3, 128, false}),
    [](const ::testing::TestParamInfo<OverlapCase>& p) { return std::string(p.param.name); });

TEST(PixelsOverlapSpace, PicturesLieAtPositionsInTheirParents) {
  // Pictures are laid by x and y in the parents, so a scaled object keeps its unscaled picture.
  StageFixture f(400, 400);
  auto a = rectShape(0, 0, 10, 10, 0xFF0000);
  auto b = rectShape(0, 0, 10, 10, 0x00FF00);
  b->setX(15);
  f.stage->addChild(a);
  f.stage->addChild(b);
  EXPECT_FALSE(rt::pixelsOverlap(*a, *b));
  a->setScaleX(2);  // 20 wide: its picture is 20 wide but shows the unscaled 10 pixels
  EXPECT_FALSE(rt::pixelsOverlap(*a, *b));
  b->setX(8);
  EXPECT_TRUE(rt::pixelsOverlap(*a, *b));
}

TEST(RedrawPlanning, MergesNearbyAreasKeepsDistantOnesAndFallsBackToFull) {
  const auto near = rt::planRedraw({{10, 10, 10, 10}, {22, 10, 10, 10}}, 1280, 800);
  ASSERT_TRUE(near);
  ASSERT_EQ(near->size(), 1u);
  // Each area grows by one pixel per side, to 9..21 and 21..33 across; these touch and become one
  // area 24 wide.
  EXPECT_EQ((*near)[0], (rt::Rect{9, 9, 24, 12}));

  const auto apart = rt::planRedraw({{0, 0, 10, 10}, {600, 600, 10.5, 10}}, 1280, 800);
  ASSERT_TRUE(apart);
  ASSERT_EQ(apart->size(), 2u);
  EXPECT_EQ((*apart)[0], (rt::Rect{0, 0, 11, 11}));  // clipped to the screen
  // 600 + 10.5 + 1 is 611.5, rounded outwards to 612, so the width from 599 is 13.
  EXPECT_EQ((*apart)[1], (rt::Rect{599, 599, 13, 12}));

  EXPECT_TRUE(rt::planRedraw({}, 1280, 800)->empty());
  EXPECT_TRUE(rt::planRedraw({{2000, 0, 10, 10}}, 1280, 800)->empty());  // off screen
  EXPECT_FALSE(rt::planRedraw({{0, 0, 1100, 600}}, 1280, 800));           // most of the screen

  // Too many scattered areas become their bounding area, here most of the screen.
  std::vector<rt::Rect> scattered;
  for (int i = 0; i < 5; ++i) scattered.push_back({i * 300.0, i * 150.0, 4, 4});
  EXPECT_EQ(rt::planRedraw(scattered, 1280, 800)->size(), 5u);
  // With a limit of 3 the five areas collapse into one of about 1204x604 pixels, some 71% of the
  // screen and over the 0.5 share, so no plan is returned.
  EXPECT_FALSE(rt::planRedraw(scattered, 1280, 800, rt::RedrawLimits{3, 0.5, 0}));
  std::vector<rt::Rect> row;
  for (int i = 0; i < 20; ++i) row.push_back({i * 60.0, 100, 4, 4});
  const auto one = rt::planRedraw(row, 1280, 800);
  ASSERT_TRUE(one);
  // Twenty areas are too many for the default limits as well, but their bounding strip is only
  // about 6 pixels high, so a partial redraw remains.
  EXPECT_EQ(one->size(), 1u);
}

TEST(Svg, RasterisesADocumentAtTheAskedSize) {
  if (!rt::svgSupported()) GTEST_SKIP() << "built without librsvg";
  const std::string doc =
      "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
      "<rect x='0' y='0' width='5' height='10' fill='#ff0000'/></svg>";
  auto own = rt::rasterizeSvg(doc);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->width, 10);
  auto big = rt::rasterizeSvg(doc, 40, 40);
  ASSERT_TRUE(big);
  // Scaled by 4, the red half covers x 0 to 20 and the rest stays transparent.
  EXPECT_EQ(big->at(5, 20), 0xFFFF0000u);
  EXPECT_EQ(big->at(30, 20), 0u);
  EXPECT_FALSE(rt::rasterizeSvg("not svg at all", 10, 10));
}

}  // namespace
