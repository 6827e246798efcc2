/*
 * Checks timers, frames, random draws and deferred release, mostly on a virtual clock that
 * advance() moves, so expected times are exact. What falls due runs in time order, and a tick goes
 * from timers or frame listeners through deferred calls to a single render. Timers are not handed
 * a loop yet follow the one created before them, so the loop is declared first.
 */
#include <gtest/gtest.h>

#include "rt/core/loop.hpp"
#include "rt/core/timer.hpp"

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(Timer, RepeatsAndCompletesOnTheVirtualClock) {
  rt::Loop loop;
  rt::Timer timer(100, 3);
  std::vector<int64_t> ticks;
  int completes = 0;
  timer.addEventListener(rt::events::kTimer, rt::Listener::keyed(nullptr, "t", [&](rt::Event&) { ticks.push_back(loop.nowMs()); }));
  timer.addEventListener(rt::events::kTimerComplete, rt::Listener::keyed(nullptr, "c", [&](rt::Event&) { ++completes; }));
  timer.start();
  timer.start();  // a second start on a running timer does nothing
  // The handler sees the time at which its tick was due, not the end of the advance, and nothing
  // fires after the third tick.
  loop.advance(1000);
  EXPECT_EQ(ticks, (std::vector<int64_t>{100, 200, 300}));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(timer.running());
}

TEST(Timer, HandlerMayStopItsOwnTimerAndResetZeroesTheCount) {
  rt::Loop loop;
  rt::Timer timer(50);
  timer.addEventListener(rt::events::kTimer, rt::Listener::keyed(nullptr, "t", [&](rt::Event&) {
    if (timer.currentCount() == 2) timer.stop();
  }));
  timer.start();
  // 500 ms would fit ten ticks. The count is already raised when the handler runs, so stopping at
  // 2 leaves it at 2; stop() keeps the count and reset() clears it.
  loop.advance(500);
  EXPECT_EQ(timer.currentCount(), 2);
  timer.reset();
  EXPECT_EQ(timer.currentCount(), 0);
  EXPECT_FALSE(timer.running());
}

TEST(Loop, TimersFallBetweenFramesAndEachTickEndsWithDeferredCallsThenOneRender) {
  rt::Loop loop(rt::Loop::ClockKind::Virtual, 25.0);  // a frame every 40 ms
  std::vector<std::string> log;
  rt::Timer timer(15);
  timer.addEventListener(rt::events::kTimer, rt::Listener::keyed(nullptr, "t", [&](rt::Event&) {
    log.push_back("timer " + std::to_string(loop.nowMs()));
    loop.requestRender();
    loop.requestRender();
  }));
  loop.addFrameListener([&] {
    log.push_back("frame " + std::to_string(loop.nowMs()));
    loop.defer([&] { log.push_back("deferred"); });
    loop.requestRender();
  });
  loop.addRenderListener([&] { log.push_back("render"); });
  timer.start();
  loop.advance(45);
  EXPECT_EQ(log, (std::vector<std::string>{"timer 15", "render", "timer 30", "render", "frame 40", "deferred", "render",
                                           "timer 45", "render"}));
  log.clear();
  timer.setDelay(100);  // the running timer starts its interval again with the new delay
  loop.advance(200);
  // Frames and renders go on in between, so only entries that begin with "timer" are kept. The
  // delay was set at 45, hence 145 and 245.
  std::erase_if(log, [](const std::string& e) { return e.rfind("timer", 0) != 0; });
  EXPECT_EQ(log, (std::vector<std::string>{"timer 145", "timer 245"}));
}

TEST(Timer, HandlerMayDestroyItsOwnTimer) {
  rt::Loop loop;
  auto timer = std::make_shared<rt::Timer>(50, 1);
  std::vector<std::string> seen;
  timer->addEventListener(rt::events::kTimer, rt::Listener::keyed(nullptr, "drop", [&](rt::Event&) {
    seen.push_back("drop");
    // This is the shared_ptr's reset, not the timer's: it drops the test's only pointer while the
    // event is being delivered, so neither the later listener nor the completion may follow.
    timer.reset();
  }));
  timer->addEventListener(rt::events::kTimer, rt::Listener::keyed(nullptr, "later", [&](rt::Event&) { seen.push_back("later"); }));
  timer->addEventListener(rt::events::kTimerComplete, rt::Listener::keyed(nullptr, "done", [&](rt::Event&) { seen.push_back("done"); }));
  timer->start();
  loop.advance(200);
  EXPECT_EQ(seen, std::vector<std::string>{"drop"});
}

TEST(Loop, RealRunsDrawAnewWhileVirtualRunsRepeat) {
  const auto firstDraws = [](rt::Loop::ClockKind kind) {
    rt::Loop loop{kind};
    // Braces evaluate from left to right, so the three draws are stored in the order they were
    // made.
    return std::vector<double>{loop.random(), loop.random(), loop.random()};
  };
  EXPECT_EQ(firstDraws(rt::Loop::ClockKind::Virtual), firstDraws(rt::Loop::ClockKind::Virtual));
  EXPECT_NE(firstDraws(rt::Loop::ClockKind::Real), firstDraws(rt::Loop::ClockKind::Real));
}

}  // namespace

// An object let go at the end of a tick may release others from its destructor (a screen's
// sounds): they are let go in the same tick, and the list is never grown while it is cleared.
TEST(Loop, ReleasesMadeWhileReleasingAreLetGoInTheSameTick) {
  rt::Loop loop(rt::Loop::ClockKind::Virtual);
  int gone = 0;
  struct Chain {
    Chain(rt::Loop* l, int d, int* g) : loop(l), depth(d), gone(g) {}
    // Copying is ruled out because the destructor of each copy would count and release once more.
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;
    rt::Loop* loop;
    int depth;
    int* gone;
    ~Chain() {
      ++*gone;
      // Enough new entries to make the list grow while it is being cleared.
      if (depth > 0)
        for (int k = 0; k < 16; ++k) loop->releaseLater(std::make_shared<Chain>(loop, depth - 1, gone));
    }
  };
  loop.releaseLater(std::make_shared<Chain>(&loop, 2, &gone));
  loop.tick();
  // Depths 2, 1 and 0 give 1, 16 and 256 objects, 273 in all, so the single tick must reach the
  // deepest ones.
  EXPECT_EQ(gone, 1 + 16 + 16 * 16);
}
