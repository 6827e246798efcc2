#pragma once
// The one event loop. Everything runs on one thread; time comes from the loop's clock, which is
// real in the application and virtual in tests (advance() steps timers and frames deterministically).
//
// One tick, in order:
//   1. pollers (host input, HTTP transfers, sound completions) deliver what has arrived;
//   2. due timers fire, in deadline order;
//   3. on a frame boundary, frame listeners run (the display tree advances its clips there);
//   4. deferred calls run (including ones deferred by steps 1-3);
//   5. objects released during the tick are let go;
//   6. when a render was requested, render listeners run once.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace rt {

class Loop {
 public:
  enum class ClockKind { Real, Virtual };
  explicit Loop(ClockKind kind = ClockKind::Virtual, double frameRate = 24.0);
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  // The loop of this thread (the most recently constructed one that is still alive).
  static Loop& current();
  static bool hasCurrent();

  ClockKind clockKind() const { return kind_; }
  // Milliseconds since the loop started (getTimer).
  int64_t nowMs() const;
  // Wall-clock milliseconds since the epoch (Date). In virtual mode: a fixed base plus nowMs(),
  // overridable with setWallClockBase for tests that need a given date.
  int64_t wallMs() const;
  void setWallClockBase(int64_t epochMs) { wallBase_ = epochMs; }

  double frameRate() const { return frameRate_; }
  void setFrameRate(double fps);
  int64_t frameCount() const { return frames_; }

  // Uniform random in [0, 1). Injectable: tests set a scripted source. A real-clock loop starts
  // from a seed of its own; a virtual one from the same seed every time.
  double random();
  void setRandomSource(std::function<double()> source);
  void seedRandom(uint64_t seed);

  // Deferred call: runs later in this tick (step 4), or in the next one when added during step 4.
  void defer(std::function<void()> fn);
  // Keeps an object alive until the end of the current tick (deferred release).
  void releaseLater(std::shared_ptr<void> keep);

  // Raw timer service; rt::Timer is the evented wrapper. Returns an id; cancel is idempotent.
  using TimerId = uint64_t;
  TimerId schedule(int64_t atMs, std::function<void()> fn);
  void cancel(TimerId id);

  // Hooks. Returned ids remove them; removing during a tick is safe.
  using HookId = uint64_t;
  HookId addPoller(std::function<void()> fn);
  HookId addFrameListener(std::function<void()> fn);
  HookId addRenderListener(std::function<void()> fn);
  void removeHook(HookId id);

  // Several requests in one tick coalesce into one render pass.
  void requestRender() { renderRequested_ = true; }
  bool renderRequested() const { return renderRequested_; }

  // Runs one tick now (virtual: without moving time).
  void tick();
  // Virtual clock: moves time forward by ms, running every timer and frame boundary on the way.
  void advance(int64_t ms);
  // Virtual clock: advances frame by frame.
  void advanceFrames(int frames);
  // Real clock: runs ticks until quit() is called. waitHook blocks for at most the given ms
  // (the host waits for input there); without one the loop sleeps.
  void run(std::function<void(int64_t maxWaitMs)> waitHook = {});
  void quit() { quit_ = true; }
  bool quitting() const { return quit_; }

 private:
  void runPollers();
  bool runDueTimers();
  void runFrame();
  void runDeferred();
  void runReleases();
  void runRender();
  int64_t nextFrameAt() const;
  struct Hook { HookId id; std::function<void()> fn; };
  void runHooks(std::vector<Hook>& hooks);

  ClockKind kind_;
  double frameRate_;
  int64_t virtualNow_ = 0;
  int64_t realStart_ = 0;
  int64_t wallBase_ = 0;
  int64_t frames_ = 0;
  int64_t lastFrameAt_ = 0;
  bool renderRequested_ = false;
  bool quit_ = false;
  std::function<double()> random_;
  uint64_t rngState_ = 0x9E3779B97F4A7C15ull;
  std::vector<std::function<void()>> deferred_;
  std::vector<std::shared_ptr<void>> releases_;
  std::multimap<int64_t, std::pair<TimerId, std::function<void()>>> timers_;
  std::map<TimerId, int64_t> timerIndex_;
  TimerId nextTimer_ = 1;
  HookId nextHook_ = 1;
  std::vector<Hook> pollers_, frameHooks_, renderHooks_;
  Loop* previous_ = nullptr;
};

}  // namespace rt
