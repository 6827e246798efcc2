// A day of play in one process: 200 cycles each of opening and closing the course map (by its
// menu's exit button, by the global close, and by closing the map straight away) and of the intro
// (skipped at once), headless on the virtual clock, the package's own art, a loopback stand-in for
// the learning service. After the 10th cycle and each 50th: resident memory, bundles alive and
// display objects alive once the screen has closed, and the idle frame time while it was open.
// Figures that grow with the cycles are a leak.
//
// Run from the build folder: bench/bench_soak (DURUDO_PACKAGE_DIR names another package folder).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "com/core/RunState.hpp"
#include "com/data/AppPlatform.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/MenuUI.hpp"
#include "com/module/durudo/TitlesAnimationUI.hpp"
#include "rt/art/bundle.hpp"
#include "rt/audio/sound_system.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"
#include "rt/net/http.hpp"
#include "rt/settings.hpp"
#include "screen_wiring.hpp"
#include "support/loopback.hpp"

namespace {

std::string packageDir() {
  const char* dir = std::getenv("DURUDO_PACKAGE_DIR");
  return dir && *dir ? dir : "package";
}

double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::shared_ptr<rt::DisplayObject> find(const std::shared_ptr<rt::DisplayObjectContainer>& in, const std::string& name) {
  if (!in) return nullptr;
  for (int k = 0; k < in->numChildren(); ++k) {
    auto c = in->getChildAt(k);
    if (c->name() == name) return c;
    if (auto sub = find(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c), name)) return sub;
  }
  return nullptr;
}

void click(const std::shared_ptr<rt::DisplayObject>& target) {
  if (!target) return;
  rt::MouseEvent e(rt::events::kClick);
  target->dispatchEvent(e);
}

// The module's world: every service command answered with a plain success, the site folder the
// package's own.
class World {
 public:
  World() {
    server_.server().Post(R"(/.*)", [](const httplib::Request&, httplib::Response& rs) {
      rs.set_content("<?xml version=\"1.0\" encoding=\"utf-8\"?><root><Success>1</Success><LearnDays>46</LearnDays>"
                     "<LearnSetup>2</LearnSetup></root>",
                     "text/xml; charset=utf-8");
    });
    server_.server().set_mount_point("/site", packageDir() + "/site");
    server_.server().set_keep_alive_max_count(1);
    server_.start();
    wireScreens();
    rt::SoundSystem::init(false);
    rt::Settings s;
    s.set(rt::Settings::kPackageDir, packageDir());
    s.set(AppPlatform::kServiceHost, server_.baseUrl());
    s.set(AppPlatform::kSiteRoot, server_.baseUrl() + "/site/");
    s.set(AppPlatform::kAvatarHost, server_.baseUrl());
    rt::Settings::setGlobal(s);
    GlobalData::serviceHost = server_.baseUrl();
    GlobalData::siteRoot = server_.baseUrl() + "/site/";
    GlobalData::avatarHost = server_.baseUrl();
    GlobalData::init();
    Mark::PNAME_LIB = GlobalData::tempLib;
    Mark::PNAME_MODULE = GlobalData::localModule;
    GlobalData::UID = GlobalData::UserOpenID = "7";
    GlobalData::i = 46;
    GlobalData::j = 2;
    stage_ = rt::make<rt::Stage>(1280, 800);
    stage_->attach(loop_);
    root_ = rt::make<rt::MovieClip>();
    stage_->addChild(root_);
    GlobalData::MainStage = GlobalData::mainStage = stage_;
    GlobalData::DisplayOC = GlobalData::mainUI = root_;
    GlobalData::stageWidth = 1280;
    GlobalData::stageHeight = 800;
  }
  ~World() {
    GlobalData::EventOBJ->dispatch("0x0002");
    for (int k = 0; k < 5; ++k) loop_.tick();
    RunState::reset();
    root_.reset();
    stage_->detach();
    rt::net::HttpClient::shared().closeIdleConnections();
  }

  bool pumpUntil(const std::function<bool()>& cond, int timeoutMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > end) return false;
      loop_.advance(1);
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
  }
  // Lets what closed go, and the timelines run a little.
  void settle() { loop_.advanceFrames(3); }

  // Microseconds per frame of the loop (frame tick and render) once the screen stands still.
  double idleFrameMicros() {
    loop_.advanceFrames(5);
    const int frames = 200;
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < frames; ++k) loop_.advanceFrames(1);
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
  }

  std::shared_ptr<Map1UI> openMap() {
    auto map = rt::make<Map1UI>(nullptr);
    if (!pumpUntil([&] { return map->isBuilt() && map->menu() && map->menu()->isBuilt(); })) return nullptr;
    opened();
    return map;
  }
  // A screen is open and built: the timelines run a little, and on a measuring cycle the idle
  // frame is timed.
  void opened() {
    settle();
    if (measuring) idleMicros = idleFrameMicros();
  }

  bool measuring = false;
  double idleMicros = 0;

 private:
  rt::Loop loop_{rt::Loop::ClockKind::Virtual};
  std::shared_ptr<rt::Stage> stage_;
  std::shared_ptr<rt::MovieClip> root_;
  testsupport::LoopbackServer server_;  // last: stops before the state above goes
};

// Runs `cycle` 200 times and reports the four figures after the 10th and each 50th cycle.
void soak(benchmark::State& state, const char* name, const std::function<bool(World&)>& cycle) {
  for (auto _ : state) {
    World world;
    std::printf("%-10s %6s %9s %8s %9s %10s\n", name, "cycle", "rss MiB", "bundles", "objects", "idle us");
    double rssAt10 = 0, rss = 0;
    for (int n = 1; n <= 200; ++n) {
      world.measuring = n == 10 || n % 50 == 0;
      if (!cycle(world)) return state.SkipWithError("a screen did not open: build the package first");
      world.settle();
      if (world.measuring) {
        rss = residentMiB();
        if (n == 10) rssAt10 = rss;
        const double idle = world.idleMicros;
        std::printf("%-10s %6d %9.1f %8zu %9zu %10.1f\n", name, n, rss, rt::art::Bundle::liveCount(),
                    rt::DisplayObject::liveCount(), idle);
        std::fflush(stdout);
        if (n == 200) {
          state.counters["rss_MiB"] = rss;
          state.counters["rss_growth_MiB"] = rss - rssAt10;
          state.counters["bundles"] = static_cast<double>(rt::art::Bundle::liveCount());
          state.counters["objects"] = static_cast<double>(rt::DisplayObject::liveCount());
          state.counters["idle_us"] = idle;
        }
      }
    }
  }
}

void BM_SoakMapMenuExit(benchmark::State& state) {
  soak(state, "menu-exit", [](World& w) {
    auto map = w.openMap();
    if (!map) return false;
    click(find(map->uiClip(), "exit_btn"));
    return map->isClosed();
  });
}
BENCHMARK(BM_SoakMapMenuExit)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SoakMapGlobalClose(benchmark::State& state) {
  soak(state, "global", [](World& w) {
    auto map = w.openMap();
    if (!map) return false;
    GlobalData::EventOBJ->dispatch("0x0002");
    return map->isClosed();
  });
}
BENCHMARK(BM_SoakMapGlobalClose)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SoakMapExit(benchmark::State& state) {
  soak(state, "map-exit", [](World& w) {
    auto map = w.openMap();
    if (!map) return false;
    map->exit();
    return map->isClosed();
  });
}
BENCHMARK(BM_SoakMapExit)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SoakIntro(benchmark::State& state) {
  soak(state, "intro", [](World& w) {
    auto intro = rt::make<TitlesAnimationUI>();
    bool done = false;
    intro->addEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::keyed(&done, "done", [&](rt::Event&) { done = true; }));
    if (!w.pumpUntil([&] { return intro->isBuilt(); })) return false;
    w.opened();  // on a measuring cycle the animation may reach its end meanwhile
    if (!done) click(find(intro->uiClip(), "next_btn"));
    intro->removeEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::keyed(&done, "done", {}));
    // Its owner lets it go when it reports the end, as the module's start does.
    return done;
  });
}
BENCHMARK(BM_SoakIntro)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
