// Vector drawing commands: what they cover (hit tests) and how far they reach (bounds).
#include <cmath>

#include "display_fixture.hpp"

namespace {

// Each case draws into a fresh Graphics, so no fill or line style leaks from one case to the next.
// A failed probe prints the case name and its point.
TEST(Graphics, HitTestFollowsFillsAndStrokes) {
  struct Case {
    const char* name;
    std::function<void(rt::Graphics&)> draw;
    std::vector<std::pair<rt::Point, bool>> probes;
  };
  const std::vector<Case> cases = {
      {"rect", [](rt::Graphics& g) { g.beginFill(0, 1); g.drawRect(10, 10, 20, 10); },
       {{{15, 15}, true}, {{9, 15}, false}, {{31, 15}, false}}},
      {"near-transparent and fully transparent fills still count",
       [](rt::Graphics& g) {
         g.beginFill(0, 0.01);
         g.drawRect(0, 0, 10, 10);
         // The second beginFill starts another fill. The probe at 15,5 falls in the gap between x
         // 10 and x 20, so neither rectangle covers it.
         g.beginFill(0, 0);
         g.drawRect(20, 0, 10, 10);
       },
       {{{5, 5}, true}, {{25, 5}, true}, {{15, 5}, false}}},
      {"a rect inside another in one fill is a hole (even-odd)",
       [](rt::Graphics& g) {
         g.beginFill(0);
         g.drawRect(0, 0, 100, 100);
         // The point 50,50 lies inside both rectangles, an even count, so it is outside the fill.
         // The point 10,10 lies inside one and counts as covered.
         g.drawRect(25, 25, 50, 50);
       },
       {{{10, 10}, true}, {{50, 50}, false}}},
      {"circle follows its curve", [](rt::Graphics& g) { g.beginFill(0); g.drawCircle(50, 50, 20); },
       {{{50, 50}, true}, {{65, 50}, true}, {{65, 65}, false}, {{50, 31}, true}}},
      {"round rect corners are cut", [](rt::Graphics& g) { g.beginFill(0); g.drawRoundRect(0, 0, 100, 50, 40); },
       {{{2, 2}, false}, {{50, 2}, true}, {{10, 25}, true}, {{98, 48}, false}}},
      {"an open path fills as if closed",
       [](rt::Graphics& g) {
         g.beginFill(0);
         g.moveTo(0, 0);
         g.lineTo(40, 0);
         // The missing edge from 0,40 back to 0,0 is implied. The slanted side is x + y = 40, so
         // 5,5 is inside and 30,30, with a sum of 60, is not.
         g.lineTo(0, 40);
       },
       {{{5, 5}, true}, {{30, 30}, false}}},
      {"a stroke without a fill is hit along the line only",
       [](rt::Graphics& g) {
         // A thickness of 4 reaches 2 to either side of the line, so y 1.5 is a hit and y 3 a
         // miss.
         g.lineStyle(4, 0);
         g.moveTo(0, 0);
         g.lineTo(100, 0);
       },
       {{{50, 1.5}, true}, {{50, 3}, false}}},
      {"curveTo bends the edge",
       [](rt::Graphics& g) {
         g.beginFill(0);
         g.moveTo(0, 0);
         // The control point is not on the curve: halfway along, y is half of 100, so the curve
         // peaks at 50. That is why 40 is inside and 60 outside.
         g.curveTo(50, 100, 100, 0);
         g.lineTo(0, 0);
       },
       {{{50, 40}, true}, {{50, 60}, false}}},
      {"drawing without a fill or line draws nothing", [](rt::Graphics& g) { g.drawRect(0, 0, 10, 10); },
       {{{5, 5}, false}}},
      {"clear forgets everything",
       [](rt::Graphics& g) {
         g.beginFill(0);
         g.drawRect(0, 0, 10, 10);
         g.clear();
       },
       {{{5, 5}, false}}},
  };
  for (const auto& tc : cases) {
    rt::Graphics g;
    tc.draw(g);
    for (auto& [p, expected] : tc.probes) EXPECT_EQ(g.hitTest(p), expected) << tc.name << " at " << p.x << "," << p.y;
  }
}

TEST(Graphics, BoundsCoverFillsAndHalfTheStroke) {
  rt::Graphics g;
  EXPECT_TRUE(g.bounds().isEmpty());
  g.beginFill(0);
  // The arguments are the box of the ellipse, its top left corner and its size, and not a centre
  // with radii.
  g.drawEllipse(10, 20, 40, 20);
  const rt::Rect e = g.bounds();
  EXPECT_NEAR(e.x, 10, 1e-9);
  EXPECT_NEAR(e.y, 20, 1e-9);
  EXPECT_NEAR(e.width, 40, 1e-9);
  EXPECT_NEAR(e.height, 20, 1e-9);
  g.lineStyle(6, 0);
  g.moveTo(100, 100);
  g.lineTo(200, 100);
  // The union runs from the ellipse's corner 10,20 to the far end of the stroke. Half of the
  // thickness 6 is added to 200,100, giving 203,103, hence a size of 193 by 83.
  EXPECT_EQ(g.bounds(), (rt::Rect{10, 20, 193, 83}));
}

TEST(Graphics, GradientBoxMapsTheGradientSquareOntoTheBox) {
  rt::Graphics g;
  // The matrix has to map a square from -819.2 to 819.2 onto the box. Its centre lands on 200,90,
  // so the x ends become 100 and 300 and the lower edge becomes 90 + 40 = 130.
  g.beginGradientFill(false, {{0, 0xFF0000, 1}, {255, 0x0000FF, 1}}, 100, 50, 200, 80, 0);
  g.drawRect(100, 50, 200, 80);
  ASSERT_EQ(g.items().size(), 1u);
  const rt::Matrix& m = g.items()[0].fill.matrix;
  EXPECT_EQ(g.items()[0].fill.kind, rt::Fill::Kind::Linear);
  const rt::Point left = m.apply({-819.2, 0}), right = m.apply({819.2, 0});
  EXPECT_NEAR(left.x, 100, 1e-9);
  EXPECT_NEAR(right.x, 300, 1e-9);
  EXPECT_NEAR(m.apply({0, 819.2}).y, 130, 1e-9);
}

TEST(Graphics, ChangesReachTheOwnerAndBadNumbersAreIgnored) {
  int changes = 0;
  // The callback counts how often the drawing reports a change. The four calls below add up to one
  // report, so the NaN line and the infinite circle must return before they notify.
  rt::Graphics g([&] { ++changes; });
  g.beginFill(0);
  g.drawRect(0, 0, 10, 10);
  g.lineTo(NAN, 3);
  g.drawCircle(INFINITY, 0, 5);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(g.hitTest({5, 5}));
  // A NaN probe has to give a plain miss, even though the rectangle is there.
  EXPECT_FALSE(g.hitTest({NAN, 5}));
}

}  // namespace
