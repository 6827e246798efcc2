// The falling-answer game's pixel test on shapes whose boxes meet where nothing is drawn: a ring's
// hole and the corners of its box, and faint pixels under a threshold. (The game's own art, a text
// number against a child's board, is in the game's tests.)
#include <gtest/gtest.h>

#include "com/module/durudo/util/HitTestAdapter.hpp"
#include "render/scene.hpp"

namespace {

using render_test::StageFixture;

// A ring 80 across drawn from its top-left corner: a 12-point stroke around radii 24 to 36.
std::shared_ptr<rt::Shape> ring(double alpha = 1) {
  auto s = rt::make<rt::Shape>();
  s->graphics().lineStyle(12, 0x0277BD, alpha);
  s->graphics().drawCircle(40, 40, 30);
  return s;
}

struct Case {
  const char* name;
  double dotX, dotY;  // where the 6x6 dot's top-left corner lies, the ring being at (100, 100)
  double ringAlpha;
  int threshold;
  bool expected;
};

class HitTest : public ::testing::TestWithParam<Case> {};

TEST_P(HitTest, Table) {
  const Case& c = GetParam();
  StageFixture f(400, 400);
  auto r = ring(c.ringAlpha);
  r->setX(100);
  r->setY(100);
  auto dot = render_test::rectShape(0, 0, 6, 6, 0xD84315);
  dot->setX(c.dotX);
  dot->setY(c.dotY);
  f.stage->addChild(r);
  f.stage->addChild(dot);
  EXPECT_EQ(HitTestAdapter::hitTest(*dot, *r, c.threshold), c.expected);
  EXPECT_EQ(HitTestAdapter::hitTest(*r, *dot, c.threshold), c.expected) << "the test is symmetric";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HitTest,
    ::testing::Values(Case{"InTheHole", 137, 137, 1, 1, false},          // centre (140, 140)
                      Case{"OnTheStroke", 137, 107, 1, 1, true},         // top of the ring
                      Case{"BoxCornerOutsideTheRing", 101, 101, 1, 1, false},
                      Case{"ThroughTheStrokeEdge", 137, 100, 1, 1, true},
                      Case{"FaintStrokeAnyVisiblePixel", 137, 107, 0.3, 1, true},
                      Case{"FaintStrokeUnderThreshold", 137, 107, 0.3, 200, false},
                      Case{"ApartBoxes", 300, 300, 1, 1, false}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
