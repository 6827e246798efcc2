/*
 * Checks that repainting only the changed parts of a stage gives the same pixels as repainting
 * everything. Each row of the table renders the reference scene in full, applies one change,
 * renders again and compares the result with the full frame of a second renderer. The separate
 * tests after it look at the size of the redrawn areas, at a background change and at drawing from
 * the loop's render pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "render/scene.hpp"
#include "rt/render/png_io.hpp"

namespace {

using namespace render_test;

// One row of the table. The name also ends up in the test's name and in picture file names, so it
// must be unique and purely alphanumeric.
struct Change {
  std::string name;
  std::function<void(ReferenceScene&, rt::Stage&)> apply;
  std::function<void(ReferenceScene&, rt::Stage&)> prepare = {};  // before the first frame
};

// Changes to the reference scene; after each, a partial redraw must equal a fresh full one.
const std::vector<Change>& changes() {
  // A function-local static is built on the first call, so the list is complete whenever the
  // instantiation below asks for its size.
  static const std::vector<Change> list = {
      {"MoveShapeByFraction", [](ReferenceScene& s, rt::Stage&) { s.box->setX(7.3); s.box->setY(-2.6); }},
      {"RedrawGraphics", [](ReferenceScene& s, rt::Stage&) {
         // The circle spans x 18 to 42 where the rectangle spanned 10 to 70, so the partial redraw
         // must also wipe what the new drawing no longer covers.
         s.box->graphics().clear();
         s.box->graphics().beginFill(0x00AA00);
         s.box->graphics().drawCircle(30, 30, 12);
       }},
      {"MoveByWholePixels", [](ReferenceScene& s, rt::Stage&) { s.ring->setX(s.ring->x() - 3); }},
      {"RecolourSameGeometry", [](ReferenceScene& s, rt::Stage&) {
         // This is the rectangle the scene was built with, so the bounds stay equal and only the
         // colour tells that a redraw is due.
         s.box->graphics().clear();
         s.box->graphics().beginFill(0xAA2288);
         s.box->graphics().drawRect(10, 10, 60, 40);
       }},
      {"AddChildToSpriteWithGraphics",
       [](ReferenceScene& s, rt::Stage&) { s.masked->addChild(rectShape(20, 10, 8, 8, 0x000000)); }},
      {"HideObject", [](ReferenceScene& s, rt::Stage&) { s.ring->setVisible(false); }},
      {"FadeGroup", [](ReferenceScene& s, rt::Stage&) { s.faded->setAlpha(0.8); }},
      {"MoveMask", [](ReferenceScene& s, rt::Stage&) { s.maskShape->setX(118); }},
      {"RotateMasked", [](ReferenceScene& s, rt::Stage&) { s.masked->setRotation(15); }},
      {"AddGlow", [](ReferenceScene& s, rt::Stage&) { s.ring->setFilters({rt::GlowFilter{0x0000FF, 1, 8, 8, 2}}); }},
      {"RemoveChild", [](ReferenceScene& s, rt::Stage&) { s.faded->removeChildAt(0); }},
      {"AddChild", [](ReferenceScene&, rt::Stage& st) { st.addChild(circleShape(40, 40, 9, 0x884400)); }},
      {"MoveChildOfGlowingGroup", [](ReferenceScene& s, rt::Stage&) { s.faded->getChildAt(0)->setY(30); },
       [](ReferenceScene& s, rt::Stage&) { s.faded->setFilters({rt::GlowFilter{0x0000FF, 1, 10, 10, 2}}); }},
      {"ScaleChildOfFadedGroup", [](ReferenceScene& s, rt::Stage&) { s.faded->getChildAt(1)->setScaleX(1.4); }},
  };
  return list;
}

class DirtyRedraw : public ::testing::TestWithParam<size_t> {};

TEST_P(DirtyRedraw, PartialRedrawEqualsFullRedraw) {
  const Change& change = changes()[GetParam()];
  StageFixture live;
  ReferenceScene scene = buildReferenceScene(*live.stage);
  // Runs before the baseline frame, so a glow set here already belongs to that frame and the later
  // move is the sole change.
  if (change.prepare) change.prepare(scene, *live.stage);
  live.render();
  ASSERT_TRUE(live.renderer.lastFrame().full);

  change.apply(scene, *live.stage);
  live.render();
  EXPECT_FALSE(live.renderer.lastFrame().full) << "a small change should not redraw everything";
  EXPECT_FALSE(live.renderer.lastFrame().areas.empty());

  rt::Renderer fresh;
  // The live renderer has already drawn the change, so the full repaint is asked for explicitly
  // and confirmed by the assertion below.
  live.stage->requestFullRedraw();
  rt::PixelBuffer partial = live.renderer.buffer();
  fresh.render(*live.stage);
  ASSERT_TRUE(fresh.lastFrame().full);
  const auto cmp = rt::compareImages(partial, fresh.buffer(), 0);
  if (!cmp.matches) {
    rt::writePng(partial, std::string(TEST_BINARY_DIR) + "/dirty_" + change.name + "_partial.png");
    rt::writePng(fresh.buffer(), std::string(TEST_BINARY_DIR) + "/dirty_" + change.name + "_full.png");
  }
  EXPECT_TRUE(cmp.matches) << cmp.detail;
}

INSTANTIATE_TEST_SUITE_P(Changes, DirtyRedraw, ::testing::Range<size_t>(0, changes().size()),
                         [](const ::testing::TestParamInfo<size_t>& p) { return changes()[p.param].name; });

TEST(DirtyRedrawPlan, NothingChangedDrawsNothingAndAMoveDrawsLittle) {
  StageFixture f;
  ReferenceScene scene = buildReferenceScene(*f.stage);
  f.render();
  f.render();
  EXPECT_TRUE(f.renderer.lastFrame().areas.empty());

  scene.ring->setX(scene.ring->x() + 2);
  f.render();
  double area = 0;
  for (const auto& a : f.renderer.lastFrame().areas) area += a.width * a.height;
  // The ring is about 40x40: old and new place with a pixel of margin, not the 160x100 stage.
  EXPECT_GT(area, 40 * 40);
  // Two separate 39x39 areas would add up to 3042, so staying under 2500 also requires the old and
  // new place to be merged; their union is 41x39 before margins.
  EXPECT_LT(area, 50 * 50);
  // 19.5 is the radius 18 plus half of the 3 wide stroke, and the last 1 is margin, which gives
  // 91.5.
  EXPECT_NEAR(scene.ring->lastDrawnBounds.x, 110 + 2 - 19.5 - 1, 0.01);
}

TEST(DirtyRedrawPlan, BackgroundChangeRedrawsEverything) {
  StageFixture f;
  f.render();
  EXPECT_EQ(rgb(f.renderer.buffer(), 5, 5), 0xFFFFFFu);
  f.renderer.setBackground(0x102030);
  f.render();
  EXPECT_TRUE(f.renderer.lastFrame().full);
  EXPECT_EQ(rgb(f.renderer.buffer(), 159, 99), 0x102030u);
}

TEST(DirtyRedrawPlan, AttachedRendererDrawsInTheLoopsRenderPass) {
  StageFixture f;
  f.renderer.attach(*f.stage, f.loop);
  auto box = rectShape(0, 0, 20, 20, 0xFF0000);
  f.stage->addChild(box);
  f.loop.tick();
  EXPECT_EQ(rgb(f.renderer.buffer(), 10, 10), 0xFF0000u);
  box->setX(50);
  f.loop.tick();
  EXPECT_EQ(rgb(f.renderer.buffer(), 10, 10), 0xFFFFFFu);
  EXPECT_EQ(rgb(f.renderer.buffer(), 60, 10), 0xFF0000u);
  f.renderer.detach();
  // After detach() a tick no longer draws, so the buffer keeps the previous frame with the box
  // still at 50.
  box->setX(0);
  f.loop.tick();
  EXPECT_EQ(rgb(f.renderer.buffer(), 60, 10), 0xFF0000u);
}

}  // namespace
