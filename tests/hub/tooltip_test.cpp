// Pointer tooltips on the virtual clock: placement, hook, clamping, fades, and the hover timer.
#include <gtest/gtest.h>

#include <stdexcept>

#include "com/component/ToolDelayTip.hpp"
#include "com/component/ToolTip.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/stage.hpp"

namespace {

// The tests place a pointer on a virtual-clock stage and read a tip's state between calls to
// loop.advance, so a fade or delay moves on by exactly the time a test grants it. The filled
// sprite spans the 1280 by 800 stage, which gives pointer moves something to hit and gives show a
// target. One group follows ToolTip from show through settling to hide, and the last test times
// ToolDelayTip's callbacks.
struct TipTest : ::testing::Test {
  void SetUp() override {
    stage->attach(loop);
    target->graphics().beginFill(0x00FF00);
    target->graphics().drawRect(0, 0, 1280, 800);
    target->graphics().endFill();
    stage->addChild(target);
  }
  // Members are destroyed in reverse order, so loop goes last; the stage is detached here while
  // both still exist.
  void TearDown() override { stage->detach(); }

  rt::Loop loop{rt::Loop::ClockKind::Virtual, 25.0};
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(1280, 800);
  std::shared_ptr<rt::Sprite> target = rt::make<rt::Sprite>();
};

TEST_F(TipTest, AlignmentPutsTheHookUnderThePointerAndFollowingStaysOnStage) {
  struct Case {
    const char* align;
    double pointerX, pointerY;
    double offset;   // box offset from the pointer
    double settleX;  // where the box comes to rest
    bool atTop;
  } cases[] = {
      {"right", 600, 400, -40, 560, false},
      {"left", 600, 400, -160, 440, false},
      {"center", 600, 400, -100, 500, false},
      {"ight", 600, 400, -100, 500, false},     // accepted, placed as "center"
      {"center", 1270, 400, -100, 1080, false},  // stops at stage width - width
      {"right", 10, 400, -40, 0, false},         // never left of the stage
      {"center", 600, 5, -100, 500, true},       // at the top it covers the pointer
  };
  // The resting x is the pointer plus the offset, held on stage: 600 - 40 gives 560, 1270 - 100 =
  // 1170 is cut to 1080, and 10 - 40 = -30 becomes 0.
  for (const Case& c : cases) {
    stage->pointerMove(c.pointerX, c.pointerY);
    auto tip = rt::make<ToolTip>();
    tip->align(c.align);
    tip->hook(true);
    tip->show(target, "<b>第一课</b>", std::string("数一数"));
    EXPECT_DOUBLE_EQ(tip->boxOffset(), c.offset) << c.align;
    // The hook cancels the box's shift: with an offset of -40 it sits 40 into the box, at the
    // pointer's x.
    EXPECT_DOUBLE_EQ(tip->boxOffset() + tip->hookPosition(), 0);
    EXPECT_EQ(tip->parent(), stage.get());
    EXPECT_DOUBLE_EQ(tip->alpha(), 0);
    EXPECT_FALSE(tip->mouseEnabled() || tip->mouseChildren());
    loop.advance(3000);
    EXPECT_NEAR(tip->x(), c.settleX, 0.01) << c.align << " at " << c.pointerX;
    // With the pointer at y 5, a place 10 above it would be negative, so the tip rests at 0.
    if (c.atTop) EXPECT_NEAR(tip->y(), 0, 0.01);
    else EXPECT_NEAR(tip->y(), c.pointerY - tip->height() - 10, 0.01);
    EXPECT_DOUBLE_EQ(tip->alpha(), 1);
    tip->hide();
    loop.advance(600);
    EXPECT_EQ(tip->parent(), nullptr);
    EXPECT_EQ(tip->numChildren(), 0);
  }
}

TEST_F(TipTest, AlignmentOutsideTheListThrows) {
  ToolTip tip;
  // Matching is case sensitive, and extra words fail too, although the fragment "ight" passes in
  // the test above.
  for (const char* bad : {"Right", "top", "center left"}) {
    try {
      tip.align(bad);
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "[object ToolTip] : Invalid Align Property, options are: 'right', 'left' & 'center'");
    }
  }
  // A rejected value leaves the alignment as it was before the call.
  EXPECT_EQ(tip.alignment(), "center");
}

TEST_F(TipTest, LeavingDuringTheDelayNeverShowsTheTip) {
  stage->pointerMove(300, 300);
  auto tip = rt::make<ToolTip>();
  tip->delay(1000);
  tip->show(target, "标题");
  loop.advance(400);
  stage->pointerLeave();  // rollOut of the target
  double highest = 0;
  // Sampling 40 steps of 40 ms runs to 2000 ms after show, past the 1000 ms delay, and catches a
  // brief flash that one check at the end would miss.
  for (int k = 0; k < 40; ++k) {
    loop.advance(40);
    highest = std::max(highest, tip->alpha());
  }
  EXPECT_DOUBLE_EQ(highest, 0);
  EXPECT_EQ(tip->parent(), nullptr);
}

TEST_F(TipTest, DelayTipFiresOnceAfterRestingAndKeepsTheFirstRegistration) {
  auto area = rt::make<rt::Sprite>();
  area->graphics().beginFill(0xFF0000);
  area->graphics().drawRect(100, 100, 200, 200);
  area->graphics().endFill();
  stage->addChild(area);
  ToolDelayTip tips;
  std::vector<std::string> calls;
  tips.registerArea(area, [&](const rt::DisplayObjectPtr& a) { calls.push_back(a == area ? "first" : "?"); });

  stage->pointerMove(150, 150);
  loop.advance(500);
  stage->pointerMove(700, 700);  // left before 0.6 s
  loop.advance(2000);
  EXPECT_TRUE(calls.empty());
  stage->pointerMove(150, 150);
  // The rest lasts over three times the 0.6 s wait, yet one call is expected: the timer does not
  // repeat while the pointer stays.
  loop.advance(2000);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});

  tips.unregister(area);
  tips.registerArea(area, [&](const rt::DisplayObjectPtr&) { calls.push_back("second"); }, 5);
  // The pointer is already inside the area, so it must leave and come back to start a new wait.
  stage->pointerMove(700, 700);
  stage->pointerMove(150, 150);
  loop.advance(700);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
  tips.Clear();
  stage->pointerMove(700, 700);
  stage->pointerMove(150, 150);
  loop.advance(2000);
  EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
