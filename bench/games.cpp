// The park games' frame times on one core during play: each game opened on the built package
// against the embedded learning service, started from its menu and played for 20 seconds of
// display frames by a scripted child (answers right and wrong, drags, taps, pointer moves), with
// the renderer drawing every frame. Reports the worst and the mean frame of play (the child's input,
// the tick and the render), and apart from them the frame in which play ends (end_ms; only where
// the script loses its last lamp within the 20 seconds), which also shows the upload's progress.
//
// Figures (Release-with-debug build, taskset -c 0, five runs on the shared build machine at a load
// average of about 17; goal: no frame of play above 8 ms):
//   game 1  worst 1.8 to 7.2 ms (median 3.2), mean 0.36 to 0.57 ms
//   game 2  worst 4.0 to 6.1 ms (median 4.7), mean 0.72 to 1.09 ms; end of play 5.3 to 7.6 ms
//   game 3  worst 1.8 to 4.6 ms (median 2.6), mean 0.42 to 0.63 ms; end of play 2.0 to 10.0 ms
//   game 4  worst 2.3 to 4.3 ms (median 2.5), mean 0.34 to 0.50 ms
// The worst frame of play is usually the first (the start menu leaves: a full redraw); the end of play
// draws the upload's progress clip over the whole stage.
//
// Run on one core: taskset -c 0 build/bench/bench_games. DURUDO_GAME_SHOTS=DIR also writes a
// picture of each game's start menu, play and result panel there.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <pugixml.hpp>

#include "com/core/ResourceLoader.hpp"
#include "com/data/AppPlatform.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/boot/AccountFields.hpp"
#include "com/module/durudo/gameModule/Digit.hpp"
#include "com/module/durudo/gameModule/Game1UI.hpp"
#include "com/module/durudo/gameModule/Game2UI.hpp"
#include "com/module/durudo/gameModule/Game3UI.hpp"
#include "com/module/durudo/gameModule/Game4UI.hpp"
#include "com/module/durudo/gameModule/Prey.hpp"
#include "learning_service.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"
#include "rt/render/png_io.hpp"
#include "rt/render/renderer.hpp"
#include "rt/settings.hpp"
#include "rt/store/stores.hpp"

namespace {

namespace fs = std::filesystem;
constexpr int kPlayFrames = 20 * 24;

std::string packageDir() {
  const char* dir = std::getenv("DURUDO_PACKAGE_DIR");
  return dir && *dir ? dir : "package";
}

std::shared_ptr<rt::DisplayObject> findIn(const std::shared_ptr<rt::DisplayObject>& in, const std::string& name) {
  auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(in);
  if (!c) return nullptr;
  for (int k = 0; k < c->numChildren(); ++k) {
    auto child = c->getChildAt(k);
    if (child->name() == name) return child;
    if (auto sub = findIn(child, name)) return sub;
  }
  return nullptr;
}

void click(const std::shared_ptr<rt::DisplayObject>& target) {
  if (!target) return;
  rt::MouseEvent e(rt::events::kClick);
  target->dispatchEvent(e);
}

struct World {
  fs::path dir;
  std::unique_ptr<svc::LearningService> service;
  rt::Loop loop{rt::Loop::ClockKind::Virtual};
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(1280, 800);
  std::shared_ptr<rt::MovieClip> root = std::make_shared<rt::MovieClip>();
  std::shared_ptr<rt::MovieClip> park = std::make_shared<rt::MovieClip>();
  rt::Renderer renderer;
  bool ok = false;

  World() {
    dir = fs::temp_directory_path() / ("durudo-gamebench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    svc::ServiceOptions o;
    o.dbPath = (dir / "service.db").string();
    o.siteDir = (fs::absolute(packageDir()) / "site").string();
    o.hashCost = svc::HashCost::Minimal;
    service = std::make_unique<svc::LearningService>(o);
    service->start();
    rt::Settings s;
    s.set(rt::Settings::kPackageDir, fs::absolute(packageDir()).string());
    s.set(rt::Settings::kDataDir, (dir / "data").string());
    s.set(AppPlatform::kServiceHost, service->baseUrl());
    s.set(AppPlatform::kSiteRoot, service->baseUrl() + "/site/");
    s.set(AppPlatform::kAvatarHost, service->baseUrl());
    rt::Settings::setGlobal(s);
    rt::store::Stores::reset(dir / "data");
    GlobalData::serviceHost = service->baseUrl();
    GlobalData::siteRoot = service->baseUrl() + "/site/";
    GlobalData::init();
    Mark::PNAME_LIB = GlobalData::tempLib;
    GlobalData::stageWidth = 1280;
    GlobalData::stageHeight = 800;
    httplib::Client c("127.0.0.1", service->port());
    c.Post("/main.ashx",
           "<root name=\"regSetup1\"><ComeFrom>dovazevorivar</ComeFrom><PassPort><![CDATA[bench]]></PassPort>"
           "<PassWord><![CDATA[secret1]]></PassWord></root>",
           "application/x-www-form-urlencoded");
    auto res = c.Post("/main.ashx", *XmlCommand::getUserLogin("bench", "secret1").body, "application/x-www-form-urlencoded");
    pugi::xml_document doc;
    doc.load_string(res ? res->body.c_str() : "");
    AccountFields::apply(doc, "bench", "secret1");
    stage->attach(loop);
    stage->addChild(root);
    root->addChild(park);
    GlobalData::MainStage = GlobalData::mainStage = stage;
    GlobalData::DisplayOC = GlobalData::mainUI = root;
    renderer.attach(*stage, loop);
    ok = !GlobalData::UID.empty();
  }
  ~World() {
    GlobalData::EventOBJ->dispatch("0x0002");
    for (int k = 0; k < 5; ++k) loop.tick();
    renderer.detach();
    stage->detach();
    GlobalData::mainUI.reset();
    GlobalData::DisplayOC.reset();
    GlobalData::MainStage.reset();
    GlobalData::mainStage.reset();
    service.reset();
    rt::store::Stores::reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  bool pumpUntil(const std::function<bool()>& cond) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > end) return false;
      loop.tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void shot(const std::string& name) {
    const char* out = std::getenv("DURUDO_GAME_SHOTS");
    if (!out || !*out) return;
    renderer.render(*stage);
    rt::writePng(renderer.buffer(), (fs::path(out) / (name + ".png")).string());
  }
};

// Opens the game, plays kPlayFrames frames with `act` before each, measures each frame.
template <class G>
void playGame(benchmark::State& state, const std::string& name, const std::function<void(World&, G&, int)>& act) {
  World w;
  if (!w.ok) return state.SkipWithError("no account: is the package built?");
  double worst = 0, total = 0, endFrame = 0;
  long frames = 0;
  for (auto _ : state) {
    auto g = rt::make<G>(w.park);
    if (!w.pumpUntil([&] { return g->isBuilt() && !g->resourceLoader()->batchRunning(); }))
      return state.SkipWithError("the game did not load");
    w.loop.advanceFrames(2);
    w.shot(name + "-start");
    click(findIn(g->panelNamed("gameStart_mc"), "play_btn"));
    for (int f = 0; f < kPlayFrames && !g->playEnded(); ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      act(w, *g, f);
      w.loop.advanceFrames(1);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (std::getenv("DURUDO_BENCH_DEBUG") && ms > worst) std::fprintf(stderr, "%s frame %d: %.2f ms\n", name.c_str(), f, ms);
      // The frame that ends play also puts up the upload's progress clip: counted on its own.
      if (g->playEnded()) {
        endFrame = std::max(endFrame, ms);
        break;
      }
      worst = std::max(worst, ms);
      total += ms;
      ++frames;
      if (f == kPlayFrames / 2) w.shot(name + "-play");
    }
    w.loop.advance(61000);
    w.pumpUntil([&] { return g->panelNamed("gameOver_mc")->parent() != nullptr; });
    w.loop.advanceFrames(20);
    w.shot(name + "-result");
    click(findIn(g->panelNamed("gameOver_mc"), "exit_btn"));
    w.loop.tick();
  }
  state.counters["worst_ms"] = worst;
  state.counters["mean_ms"] = frames ? total / static_cast<double>(frames) : 0;
  state.counters["end_ms"] = endFrame;
}

void BM_Game1Play(benchmark::State& state) {
  playGame<Game1UI>(state, "game1", [](World&, Game1UI& g, int f) {
    if (f % 30 != 5 || g.rightButtons().empty()) return;
    const bool right = (f / 30) % 3 != 2;
    std::string key = g.rightButtons().front();
    if (!right)
      for (const char* k : {"jia_btn", "jian_btn", "cheng_btn", "chu_btn"})
        if (std::find(g.rightButtons().begin(), g.rightButtons().end(), k) == g.rightButtons().end()) key = k;
    click(findIn(g.uiClip(), key));
  });
}
BENCHMARK(BM_Game1Play)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Game2Play(benchmark::State& state) {
  playGame<Game2UI>(state, "game2", [](World& w, Game2UI& g, int f) {
    if (g.liveBats().empty()) return;
    auto bat = g.liveBats()[static_cast<std::size_t>(f / 10) % g.liveBats().size()];
    rt::MouseEvent move(rt::events::kMouseMove);
    move.stageX = bat->x() + bat->width() / 2;
    move.stageY = bat->y() + bat->height() / 2;
    w.stage->dispatchEvent(move);
    g.uiClip()->dispatchEvent(move);
    if (f % 20 != 7) return;
    for (const auto& b : g.liveBats())
      if ((b->getAnswer() == g.rightAnswer()) == (f % 140 != 7)) {
        click(b->clip());
        break;
      }
  });
}
BENCHMARK(BM_Game2Play)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Game3Play(benchmark::State& state) {
  playGame<Game3UI>(state, "game3", [](World&, Game3UI& g, int f) {
    if (f % 30 != 5) return;
    const unsigned answer = (f / 30) % 4 == 3 ? g.rightAnswer() + 1 : g.rightAnswer();
    for (char c : std::to_string(answer)) click(findIn(g.uiClip(), std::string("n") + c + "_btn"));
    click(findIn(g.uiClip(), "determine_btn"));
  });
}
BENCHMARK(BM_Game3Play)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Game4Play(benchmark::State& state) {
  playGame<Game4UI>(state, "game4", [](World& w, Game4UI& g, int f) {
    const int phase = f % 40;
    if (!g.dropTarget()) return;
    const unsigned digit = (f / 40) % 3 == 2 ? (g.rightAnswer() == 1 ? 2 : 1) : g.rightAnswer();
    auto tile = std::dynamic_pointer_cast<rt::MovieClip>(findIn(g.uiClip(), "s" + std::to_string(digit) + "_mc"));
    if (!tile) return;
    if (phase == 1) {
      rt::MouseEvent press(rt::events::kMouseDown);
      tile->dispatchEvent(press);
    } else if (phase > 1 && phase < 10) {
      const auto to = g.dropTarget()->getBounds(tile->parent());
      tile->setX(tile->x() + (to.x - tile->x()) / 2);
      tile->setY(tile->y() + (to.y - tile->y()) / 2);
    } else if (phase == 10) {
      rt::MouseEvent release(rt::events::kMouseUp);
      w.stage->dispatchEvent(release);
    }
  });
}
BENCHMARK(BM_Game4Play)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
