// Tweens on the virtual clock: end values, easing, delays, chaining and stopping.
#include <gtest/gtest.h>

#include <functional>

#include "rt/core/loop.hpp"
#include "rt/display/display.hpp"
#include "rt/tween/tween.hpp"

using rt::tween::Prop;
using rt::tween::Tween;
namespace ease = rt::tween::ease;

namespace {

// An empty callback stands for no action on completion. The callback is passed by value and moved
// on, so temporary lambdas fit.
rt::tween::Options opts(rt::tween::Easing e, std::function<void()> done = {}, double delayMs = 0) {
  rt::tween::Options o;
  o.ease = e;
  o.onComplete = std::move(done);
  o.delayMs = delayMs;
  return o;
}

struct TweenTest : ::testing::Test {
  rt::Loop loop{rt::Loop::ClockKind::Virtual, 25.0};  // 40 ms frames
  // Declared after the loop, so the sprite is destroyed before it.
  std::shared_ptr<rt::Sprite> box = rt::make<rt::Sprite>();
};

TEST(Easing, EndsAreFixedAndBackOutOvershoots) {
  for (auto e : {ease::linear, ease::quadOut, ease::quintOut, ease::backOut, ease::backIn}) {
    EXPECT_NEAR(e(0), 0, 1e-12);
    EXPECT_NEAR(e(1), 1, 1e-12);
  }
  // Samples the curve at 101 points, because the overshoot lies between the two ends, where e(0)
  // and e(1) cannot show it.
  double peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, ease::backOut(i / 100.0));
  EXPECT_GT(peak, 1.05);
  EXPECT_LT(peak, 1.15);
  EXPECT_NEAR(ease::quintOut(0.5), 1 - 1.0 / 32, 1e-12);
}

TEST_F(TweenTest, ReachesExactEndValuesAndCallsCompleteOnce) {
  box->setX(10);
  int completes = 0;
  Tween::to(box, 1000, {{Prop::X, 110}, {Prop::Alpha, 0.5}}, opts(ease::linear, [&] { ++completes; }));
  loop.advance(480);
  EXPECT_NEAR(box->x(), 58, 0.01);  // 480 ms of 1000, linear
  // Brings the clock to 1080 ms, past the end at 1000, so the last step must land on the target
  // itself and not beyond it.
  loop.advance(600);
  EXPECT_DOUBLE_EQ(box->x(), 110);
  EXPECT_DOUBLE_EQ(box->alpha(), 0.5);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Tween::runningCount(), 0u);
}

TEST_F(TweenTest, DelayedTweenStartsFromWhereTheFirstEnded) {
  Tween::to(box, 400, {{Prop::ScaleX, 3}}, opts(ease::backOut));
  // Both tweens drive ScaleX. The delay of 1000 ms keeps the second out of the way until the first
  // has ended at 400, and it is done by 1400.
  Tween::to(box, 400, {{Prop::ScaleX, 1}, {Prop::Y, 50}}, opts(ease::quadOut, {}, 1000));
  loop.advance(600);
  EXPECT_DOUBLE_EQ(box->scaleX(), 3);  // first done, second still waiting
  EXPECT_DOUBLE_EQ(box->y(), 0);
  loop.advance(1000);
  EXPECT_DOUBLE_EQ(box->scaleX(), 1);
  EXPECT_DOUBLE_EQ(box->y(), 50);
}

TEST_F(TweenTest, KillStopsWhereItStandsAndDroppedTargetEndsTheTween) {
  // The callback fails the test, so a kill that reported completion would show up.
  auto t = Tween::to(box, 1000, {{Prop::X, 100}}, opts(ease::linear, [] { FAIL(); }));
  loop.advance(200);
  t->kill();
  const double at = box->x();
  loop.advance(2000);
  EXPECT_DOUBLE_EQ(box->x(), at);
  EXPECT_FALSE(t->running());

  auto other = rt::make<rt::Sprite>();
  Tween::to(other, 1000, {{Prop::X, 100}});
  Tween::killTweensOf(box.get());  // not other's
  EXPECT_EQ(Tween::runningCount(), 1u);
  // Drops the last owner. The tween has 1000 ms to run but must be gone after 100, which it can
  // manage only without keeping its target alive.
  other.reset();
  loop.advance(100);
  EXPECT_EQ(Tween::runningCount(), 0u);
}

}  // namespace
