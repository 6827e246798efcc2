#include "rt/core/loop.hpp"

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

namespace rt {
namespace {
thread_local Loop* g_current = nullptr;

int64_t steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
int64_t systemMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

Loop::Loop(ClockKind kind, double frameRate) : kind_(kind), frameRate_(frameRate) {
  realStart_ = steadyMs();
  // A fixed, ordinary date for virtual runs: 2026-01-05 09:00 UTC.
  wallBase_ = kind == ClockKind::Real ? systemMs() : 1767603600000;
  // A real run draws anew each time (a parental gate must not ask the same question every run);
  // virtual runs keep the fixed seed, so tests repeat.
  if (kind == ClockKind::Real) {
    std::random_device device;
    seedRandom((static_cast<uint64_t>(device()) << 32) ^ device());
  }
  previous_ = g_current;
  g_current = this;
}

Loop::~Loop() {
  if (g_current == this) g_current = previous_;
}

Loop& Loop::current() {
  if (!g_current) throw std::logic_error("rt::Loop::current(): no loop on this thread");
  return *g_current;
}
bool Loop::hasCurrent() { return g_current != nullptr; }

int64_t Loop::nowMs() const { return kind_ == ClockKind::Virtual ? virtualNow_ : steadyMs() - realStart_; }

int64_t Loop::wallMs() const { return kind_ == ClockKind::Virtual ? wallBase_ + virtualNow_ : systemMs(); }

void Loop::setFrameRate(double fps) {
  if (fps > 0 && fps <= 240) frameRate_ = fps;
}

double Loop::random() {
  if (random_) return random_();
  // xorshift64*: fast, seedable, good enough for drawing questions.
  rngState_ ^= rngState_ >> 12;
  rngState_ ^= rngState_ << 25;
  rngState_ ^= rngState_ >> 27;
  uint64_t v = rngState_ * 0x2545F4914F6CDD1Dull;
  return static_cast<double>(v >> 11) * (1.0 / 9007199254740992.0);
}
void Loop::setRandomSource(std::function<double()> source) { random_ = std::move(source); }
void Loop::seedRandom(uint64_t seed) {
  random_ = nullptr;
  rngState_ = seed ? seed : 0x9E3779B97F4A7C15ull;
}

void Loop::defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
void Loop::releaseLater(std::shared_ptr<void> keep) { releases_.push_back(std::move(keep)); }

// A destructor that runs here may release more (a screen's sounds untrack their channels): those
// go in a fresh list, let go in the same tick, so the list is never grown while it is cleared.
void Loop::runReleases() {
  while (!releases_.empty()) {
    auto batch = std::move(releases_);
    releases_.clear();
    batch.clear();
  }
}

Loop::TimerId Loop::schedule(int64_t atMs, std::function<void()> fn) {
  TimerId id = nextTimer_++;
  timers_.emplace(atMs, std::make_pair(id, std::move(fn)));
  timerIndex_[id] = atMs;
  return id;
}

void Loop::cancel(TimerId id) {
  auto it = timerIndex_.find(id);
  if (it == timerIndex_.end()) return;
  auto range = timers_.equal_range(it->second);
  for (auto t = range.first; t != range.second; ++t)
    if (t->second.first == id) { timers_.erase(t); break; }
  timerIndex_.erase(it);
}

Loop::HookId Loop::addPoller(std::function<void()> fn) { pollers_.push_back({nextHook_, std::move(fn)}); return nextHook_++; }
Loop::HookId Loop::addFrameListener(std::function<void()> fn) { frameHooks_.push_back({nextHook_, std::move(fn)}); return nextHook_++; }
Loop::HookId Loop::addRenderListener(std::function<void()> fn) { renderHooks_.push_back({nextHook_, std::move(fn)}); return nextHook_++; }

void Loop::removeHook(HookId id) {
  for (auto* list : {&pollers_, &frameHooks_, &renderHooks_})
    for (auto& h : *list)
      if (h.id == id) h.fn = nullptr;  // compacted after the next run of that list
}

void Loop::runHooks(std::vector<Hook>& hooks) {
  // Hooks added while running wait for the next run; removed ones are skipped.
  size_t n = hooks.size();
  for (size_t i = 0; i < n && i < hooks.size(); ++i) {
    auto fn = hooks[i].fn;
    if (fn) fn();
  }
  hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](const Hook& h) { return !h.fn; }), hooks.end());
}

void Loop::runPollers() { runHooks(pollers_); }

bool Loop::runDueTimers() {
  bool any = false;
  const int64_t now = nowMs();
  // Fire in deadline order; a timer scheduled for "now" by a handler fires in the next tick.
  std::vector<std::pair<TimerId, std::function<void()>>> due;
  while (!timers_.empty() && timers_.begin()->first <= now) {
    auto it = timers_.begin();
    due.push_back(std::move(it->second));
    timerIndex_.erase(it->second.first);
    timers_.erase(it);
  }
  for (auto& [id, fn] : due) {
    fn();
    any = true;
  }
  return any;
}

int64_t Loop::nextFrameAt() const {
  return lastFrameAt_ + static_cast<int64_t>(1000.0 / frameRate_ + 0.5);
}

void Loop::runFrame() {
  ++frames_;
  lastFrameAt_ = nowMs();
  runHooks(frameHooks_);
}

void Loop::runDeferred() {
  // Calls deferred while these run are kept for the next tick, so a call that defers itself cannot spin.
  auto batch = std::move(deferred_);
  deferred_.clear();
  for (auto& fn : batch) fn();
}

void Loop::runRender() {
  if (!renderRequested_) return;
  renderRequested_ = false;
  runHooks(renderHooks_);
}

void Loop::tick() {
  runPollers();
  runDueTimers();
  if (kind_ == ClockKind::Real && nowMs() >= nextFrameAt()) runFrame();
  runDeferred();
  runReleases();
  runRender();
}

void Loop::advance(int64_t ms) {
  if (kind_ != ClockKind::Virtual) throw std::logic_error("rt::Loop::advance needs the virtual clock");
  const int64_t end = virtualNow_ + std::max<int64_t>(0, ms);
  for (;;) {
    int64_t next = nextFrameAt();
    if (!timers_.empty()) next = std::min(next, timers_.begin()->first);
    if (next > end) break;
    virtualNow_ = std::max(virtualNow_, next);
    runPollers();
    runDueTimers();
    if (virtualNow_ >= nextFrameAt()) runFrame();
    runDeferred();
    runReleases();
    runRender();
  }
  virtualNow_ = end;
  tick();
}

void Loop::advanceFrames(int frames) {
  for (int i = 0; i < frames; ++i) advance(std::max<int64_t>(0, nextFrameAt() - virtualNow_));
}

void Loop::run(std::function<void(int64_t)> waitHook) {
  quit_ = false;
  while (!quit_) {
    tick();
    int64_t wait = nextFrameAt() - nowMs();
    if (!timers_.empty()) wait = std::min(wait, timers_.begin()->first - nowMs());
    if (!deferred_.empty()) wait = 0;
    wait = std::clamp<int64_t>(wait, 0, 50);
    if (waitHook) waitHook(wait);
    else if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
  }
}

}  // namespace rt
