/*
 * Checks when a press and a release make a swipe: the drag has to be long, quick and mostly level,
 * and each release needs a press before it.
 */
#include "rt/host/swipe_detector.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct DragCase {
  const char* name;
  double dx, dy;
  int64_t ms;
  std::optional<int> offsetX;  // nullopt: no swipe
};

TEST(SwipeDetector, RecognisesFastHorizontalDragsOnly) {
  // The rows pin the limits: 81 in 500 ms counts, while 80 is too short and 501 ms too slow. The
  // sign of dx gives the direction.
  const DragCase cases[] = {
      {"fast to the left", -200, 10, 200, -1},
      {"fast to the right", 200, -10, 200, +1},
      {"just past the distance", 81, 0, 500, +1},
      {"too slow", 300, 0, 501, std::nullopt},
      {"too short", 80, 0, 100, std::nullopt},
      {"vertical", 10, 200, 100, std::nullopt},
      {"diagonal", 150, 100, 100, std::nullopt},
      {"a tap", 0, 0, 50, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt::SwipeDetector d;
    d.press(500, 300, 1000);
    const auto s = d.release(500 + c.dx, 300 + c.dy, 1000 + c.ms);
    ASSERT_EQ(s.has_value(), c.offsetX.has_value());
    if (s) {
      EXPECT_EQ(s->offsetX, *c.offsetX);
      EXPECT_EQ(s->offsetY, 0);
    }
  }
}

TEST(SwipeDetector, NeedsAPressOfItsOwn) {
  rt::SwipeDetector d;
  EXPECT_FALSE(d.release(900, 0, 10)) << "release without a press";
  d.press(0, 0, 0);
  // The releases here are long and quick enough, so a missing press is the one reason for no
  // swipe. A release uses up its press, and a cancel drops it.
  ASSERT_TRUE(d.release(300, 0, 100));
  EXPECT_FALSE(d.release(600, 0, 150)) << "one press gives at most one swipe";
  d.press(0, 0, 200);
  d.cancel();
  EXPECT_FALSE(d.release(300, 0, 300)) << "pointer left the window in between";
}

}  // namespace
