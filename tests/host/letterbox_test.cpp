/*
 * Checks how a 1280 x 800 stage is fitted into a window and how points are carried between the
 * two. The fit gives a scale and a box, and that box then maps window points to the stage and
 * back.
 */
#include "rt/host/letterbox.hpp"

#include <gtest/gtest.h>

namespace {

struct FitCase {
  const char* name;
  double windowW, windowH;
  double scale, left, width, height;
};

TEST(Letterbox, FitsTheWholeStageTopAligned) {
  // The scale is the smaller of the two ratios. For 1000 x 400 these are 0.78125 and 0.5, so the
  // stage is 640 x 400 and left is (1000 - 640) / 2 = 180. Spare height all goes below, so top
  // stays 0.
  const FitCase cases[] = {
      {"exact", 1280, 800, 1, 0, 1280, 800},
      {"wider: bars left and right", 1920, 800, 1, 320, 1280, 800},
      {"taller: one bar below", 640, 800, 0.5, 0, 640, 400},
      {"double size", 2560, 1600, 2, 0, 2560, 1600},
      {"wide and short", 1000, 400, 0.5, 180, 640, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto box = rt::Letterbox::fit(c.windowW, c.windowH, 1280, 800);
    EXPECT_DOUBLE_EQ(box.scale, c.scale);
    EXPECT_DOUBLE_EQ(box.left, c.left);
    EXPECT_DOUBLE_EQ(box.top, 0);
    EXPECT_DOUBLE_EQ(box.width, c.width);
    EXPECT_DOUBLE_EQ(box.height, c.height);
  }
}

struct PointCase {
  const char* name;
  double windowW, windowH, px, py;
  double stageX, stageY;
  bool inside;
};

TEST(Letterbox, MapsWindowPointsToStagePoints) {
  // Subtract left, then divide by the scale: in the 1000 x 400 window, x 500 gives (500 - 180) /
  // 0.5 = 640. The far edge is outside, so x 1279 is inside and 1280 is not.
  const PointCase cases[] = {
      {"exact: a corner", 1280, 800, 0, 0, 0, 0, true},
      {"exact: last pixel", 1280, 800, 1279, 799, 1279, 799, true},
      {"exact: past the edge", 1280, 800, 1280, 10, 1280, 10, false},
      {"wider: stage origin", 1920, 800, 320, 0, 0, 0, true},
      {"wider: middle", 1920, 800, 960, 400, 640, 400, true},
      {"wider: left bar", 1920, 800, 100, 400, -220, 400, false},
      {"wider: right bar", 1920, 800, 1700, 400, 1380, 400, false},
      {"taller: middle of the stage", 640, 800, 320, 200, 640, 400, true},
      {"taller: bar below", 640, 800, 320, 600, 640, 1200, false},
      {"half size, wide: scaled", 1000, 400, 500, 100, 640, 200, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto box = rt::Letterbox::fit(c.windowW, c.windowH, 1280, 800);
    const auto p = box.toStage(c.px, c.py);
    EXPECT_DOUBLE_EQ(p.x, c.stageX);
    EXPECT_DOUBLE_EQ(p.y, c.stageY);
    EXPECT_EQ(p.inside, c.inside);
    if (c.inside) {  // and back again
      EXPECT_DOUBLE_EQ(box.toWindowX(p.x), c.px);
      EXPECT_DOUBLE_EQ(box.toWindowY(p.y), c.py);
    }
  }
}

TEST(Letterbox, WindowWithoutAreaMapsNothing) {
  // A size of zero or less gives scale 0. Mapping must not divide by it, so the point comes back
  // as x 0 and not inside.
  for (auto [w, h] : {std::pair{0.0, 800.0}, {1280.0, 0.0}, {-5.0, -5.0}}) {
    const auto box = rt::Letterbox::fit(w, h, 1280, 800);
    EXPECT_EQ(box.scale, 0);
    const auto p = box.toStage(10, 10);
    EXPECT_FALSE(p.inside);
    EXPECT_EQ(p.x, 0);
  }
}

}  // namespace
