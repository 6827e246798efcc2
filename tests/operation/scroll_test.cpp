// Touch scrolling on the virtual clock: following the finger, the fling and its bound, clamping at
// both ends, a disabled axis, the indicator and its fade, the scroll buttons, deferred updates.
#include <gtest/gtest.h>

#include "com/module/durudo/util/Scorl.hpp"
#include "mod/mod_fixture.hpp"

namespace {

constexpr double kLeft = 31, kTop = 105, kWidth = 960, kHeight = 657;

class ScrollTest : public modtest::ModTest {
 protected:
  // A paper of the given size in the exam paper's window.
  void paper(double w, double h) {
    scorl = rt::make<Scorl>();
    content = rt::make<rt::Sprite>();
    content->graphics().beginFill(0xFFFFFF);
    content->graphics().drawRect(0, 0, w, h);
    content->graphics().endFill();
    scorl->setScorl({kLeft, kTop}, content, {kWidth, kHeight});
    root_->addChild(scorl);
    loop_.tick();
  }
  rt::Sprite& group() { return *scorl->container()->contentGroup(); }
  rt::ScrollBar& bar() { return *scorl->container()->bar(); }
  // A gesture: press, move by (dx, dy) at once, hold `ms`, release.
  void flick(double dx, double dy, int64_t ms, double x = 400, double y = 400) {
    stage_->pointerDown(x, y);
    stage_->pointerMove(x + dx, y + dy);
    loop_.advance(ms);
    stage_->pointerUp(x + dx, y + dy);
  }
  void settle() { loop_.advance(3000); }

  std::shared_ptr<Scorl> scorl;
  std::shared_ptr<rt::Sprite> content;
};

TEST_F(ScrollTest, AFlickFlingsOnAndTheBarFades) {
  paper(900, 3000);
  EXPECT_DOUBLE_EQ(scorl->container()->contentHeight(), 3005);
  EXPECT_EQ(content->parent(), &group());
  flick(0, -100, 100);  // 100 points in 100 ms: 20 points a frame
  EXPECT_DOUBLE_EQ(group().y(), -100);
  EXPECT_DOUBLE_EQ(scorl->container()->controler().speedY(), -20);
  settle();
  EXPECT_DOUBLE_EQ(group().y(), -100 - 204);  // 20 + 19 + ... + 4
  EXPECT_FALSE(scorl->container()->controler().moving());
  EXPECT_DOUBLE_EQ(bar().alpha(), 1);
  EXPECT_TRUE(bar().graphics().empty());  // faded out and erased
}

TEST_F(ScrollTest, FlingsStopAtEitherEnd) {
  struct Case {
    double startY;  // content position before the gesture
    double dy;
    double endY;
  };
  const double bottom = kHeight - 3005;
  // The last one flings at 120 points a frame, far more than the paper has left.
  for (const Case& c : {Case{bottom + 50, -100, bottom}, Case{-50, 100, 0}, Case{-1000, -600, bottom}}) {
    paper(900, 3000);
    group().setY(c.startY);
    flick(0, c.dy, 100);
    settle();
    EXPECT_DOUBLE_EQ(group().y(), c.endY) << c.startY;
    EXPECT_GE(group().y(), bottom);
    EXPECT_LE(group().y(), 0);
    root_->removeChild(scorl);
  }
}

TEST_F(ScrollTest, ShortContentFollowsTheFingerAndSnapsBack) {
  paper(900, 300);
  stage_->pointerDown(400, 200);
  stage_->pointerMove(400, 260);
  loop_.advance(200);
  EXPECT_DOUBLE_EQ(group().y(), 60);  // unclamped while the finger is down
  stage_->pointerUp(400, 260);
  EXPECT_DOUBLE_EQ(group().y(), 0);
  settle();
  EXPECT_DOUBLE_EQ(group().y(), 0);
}

TEST_F(ScrollTest, PulledPastTheTopTheThumbShortensAndReleaseSnapsBack) {
  paper(900, 3000);
  stage_->pointerDown(400, 300);
  loop_.advance(100);
  const double fullLength = bar().thumbLength();
  EXPECT_DOUBLE_EQ(bar().thumbStart(), 10);
  stage_->pointerMove(400, 330);
  loop_.advance(100);
  EXPECT_DOUBLE_EQ(group().y(), 30);
  EXPECT_DOUBLE_EQ(bar().thumbStart(), 10);
  EXPECT_LT(bar().thumbLength(), fullLength);
  loop_.advance(2000);  // slowly
  stage_->pointerUp(400, 330);
  EXPECT_DOUBLE_EQ(group().y(), 0);
}

TEST_F(ScrollTest, AReleaseInThePresssMillisecondGivesNoFling) {
  paper(900, 3000);
  group().setY(-500);
  stage_->pointerDown(400, 400);
  stage_->pointerUp(400, 300);
  EXPECT_DOUBLE_EQ(scorl->container()->controler().speedY(), 0);
  settle();
  EXPECT_DOUBLE_EQ(group().y(), -500);
}

TEST_F(ScrollTest, TheDisabledAxisNeverMoves) {
  paper(3000, 3000);  // wider than the window too
  flick(-300, -100, 100);
  settle();
  EXPECT_DOUBLE_EQ(group().x(), 0);
  EXPECT_LT(group().y(), -100);
  // With vertical scrolling off as well, nothing follows the finger or flings.
  scorl->container()->setVerticalScrollEnabled(false);
  const double y = group().y();
  flick(-300, -200, 100);
  settle();
  EXPECT_DOUBLE_EQ(group().x(), 0);
  EXPECT_DOUBLE_EQ(group().y(), y);
}

TEST_F(ScrollTest, ScrollButtonsMoveFortyNinePoints) {
  paper(900, 3000);
  auto upBtn = rt::make<rt::Sprite>(), downBtn = rt::make<rt::Sprite>();
  scorl->up(upBtn);
  scorl->down(downBtn);
  group().setY(-200);
  upBtn->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  settle();
  EXPECT_DOUBLE_EQ(group().y(), -151);  // up shows what lies above
  downBtn->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  settle();
  EXPECT_DOUBLE_EQ(group().y(), -200);
  group().setY(-20);
  upBtn->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  settle();
  EXPECT_DOUBLE_EQ(group().y(), 0);  // the clamp stops it first
}

TEST_F(ScrollTest, SizeChangesRedrawOnceBeforeTheNextRender) {
  paper(900, 3000);
  auto& c = *scorl->container();
  const int before = c.updateCount();
  c.setWidth(kWidth);  // the same value: nothing
  loop_.tick();
  EXPECT_EQ(c.updateCount(), before);
  c.setWidth(800);
  c.setWidth(700);
  c.setStyle("borderColor", 0x333333);
  EXPECT_TRUE(c.needUpdate());
  loop_.tick();
  EXPECT_EQ(c.updateCount(), before + 1);
  EXPECT_FALSE(c.needUpdate());
  c.setHeight(500);
  c.setNeedUpdate(false);  // dropped
  loop_.tick();
  EXPECT_EQ(c.updateCount(), before + 1);
}

TEST_F(ScrollTest, OffTheStageNothingListens) {
  paper(900, 3000);
  root_->removeChild(scorl);
  stage_->pointerDown(400, 400);
  stage_->pointerMove(400, 200);
  loop_.advance(200);
  stage_->pointerUp(400, 200);
  EXPECT_DOUBLE_EQ(group().y(), 0);
  EXPECT_FALSE(scorl->container()->controler().moving());
}

}  // namespace
