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
//   game 5  worst 6.5 to 10.2 ms (median 9.0), mean 0.13 to 0.23 ms; end of play 6.2 to 13.1 ms
//           (the script clears the whole grid in about 460 frames)
//   game 6  worst 2.4 to 4.4 ms (median 3.2), mean 1.15 to 1.44 ms
//   game 7  worst 5.0 to 7.6 ms (median 6.9), mean 1.15 to 1.79 ms
// The worst frame of play is usually the first (the start menu leaves: a full redraw; game 5 then
// shows its 56 blocks at once); the end of play draws the upload's progress clip over the whole stage.
//
// BM_HitTest: one pixel test of game 6's falling number (100 x 64) against a child (204 x 286), five
// runs: boxes apart 1.2 to 1.6 us (the box test alone); boxes meeting over transparent pixels only
// 215 to 275 us, and touching 159 to 265 us (both pictures drawn and scanned). While the number
// falls clear of the children a frame costs four box tests; from the frame its box meets a child's
// until it lands, one pixel test more.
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
#include "com/module/durudo/Keyboard_ui.hpp"
#include "com/module/durudo/gameModule/Block.hpp"
#include "com/module/durudo/gameModule/Bubble.hpp"
#include "com/module/durudo/gameModule/Controller.hpp"
#include "com/module/durudo/gameModule/Game5UI.hpp"
#include "com/module/durudo/gameModule/Game6UI.hpp"
#include "com/module/durudo/gameModule/Game7UI.hpp"
#include "com/module/durudo/gameModule/Prey.hpp"
#include "com/module/durudo/util/HitTestAdapter.hpp"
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

// Blocks of `from` whose numbers add up to `target`, at most five; empty when there are none.
bool findSet(const std::vector<Block*>& from, std::size_t start, unsigned target, std::vector<Block*>& set) {
  if (target == 0) return true;
  if (set.size() == 5) return false;
  for (std::size_t k = start; k < from.size(); ++k) {
    const unsigned n = from[k]->number();
    if (n > target) continue;
    set.push_back(from[k]);
    if (findSet(from, k + 1, target - n, set)) return true;
    set.pop_back();
  }
  return false;
}

void BM_Game5Play(benchmark::State& state) {
  playGame<Game5UI>(state, "game5", [](World&, Game5UI& g, int f) {
    if (f % 24 != 5) return;
    std::vector<Block*> set;
    // Now and then an over-reaching tap that drops the choice.
    if ((f / 24) % 4 == 3) {
      for (auto* b : Controller::xAry())
        if (b->number() > g.target()) return click(b->mc());
    }
    if (findSet(Controller::xAry(), 0, g.target(), set))
      for (auto* b : set) click(b->mc());
  });
}
BENCHMARK(BM_Game5Play)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Game6Play(benchmark::State& state) {
  playGame<Game6UI>(state, "game6", [](World&, Game6UI& g, int f) {
    auto* a = g.answer();
    if (!a || !a->locked() || f % 6 != 0) return;
    int want = a->column();
    for (int k = 0; k < 4; ++k)
      if (std::to_string(g.kids()[static_cast<std::size_t>(k)].answer) == a->text()->text()) want = k;
    // Every third number is steered one child off, for the wrong reactions.
    if ((f / 240) % 3 == 2) want = want == 3 ? 2 : want + 1;
    const char* b = want < a->column() ? "left_btn" : want > a->column() ? "right_btn" : "down_btn";
    click(findIn(g.uiClip(), b));
  });
}
BENCHMARK(BM_Game6Play)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Game7Play(benchmark::State& state) {
  static const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  playGame<Game7UI>(state, "game7", [](World&, Game7UI& g, int f) {
    if (f % 24 != 5 || !g.keyboard() || !g.keyboard()->ui()) return;
    click(findIn(g.uiClip(), "wb_txt"));
    for (const auto& b : g.bubbles()) {
      if (!b->vis() || b->burst()) continue;
      for (char c : std::to_string(b->answer())) click(findIn(g.keyboard()->ui(), std::string(kWords[c - '0']) + "_jpbtn"));
      break;
    }
    click(findIn(g.uiClip(), "btn"));
  });
}
BENCHMARK(BM_Game7Play)->Unit(benchmark::kMillisecond)->Iterations(1);

// One pixel test of the falling number against a child at the game's sizes: boxes apart (the box
// test alone), boxes meeting over transparent pixels only (both pictures drawn and scanned), and
// a touch of drawn pixels.
void BM_HitTest(benchmark::State& state) {
  World w;
  if (!w.ok) return state.SkipWithError("no account: is the package built?");
  auto g = rt::make<Game6UI>(w.park);
  if (!w.pumpUntil([&] { return g->isBuilt() && !g->resourceLoader()->batchRunning(); }))
    return state.SkipWithError("the game did not load");
  auto number = std::dynamic_pointer_cast<rt::TextField>(findIn(g->uiClip(), "answer_txt"));
  auto kid = g->kids()[0].mc;
  number->setText("72");
  number->setVisible(true);
  const int placement = static_cast<int>(state.range(0));
  // 0: above the board; 1: over the transparent corner beside the head, below the board;
  // 2: on the board.
  const double ys[] = {0, kid->y() + 78, kid->y() + 10};
  const double xs[] = {kid->x(), kid->x() - 70, kid->x() + 50};
  number->setX(xs[placement]);
  number->setY(ys[placement]);
  bool hit = false;
  for (auto _ : state) {
    hit = HitTestAdapter::hitTest(*number, *kid);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = hit;
  state.counters["number_w"] = number->width();
  state.counters["kid_w"] = kid->width();
  state.counters["kid_h"] = kid->height();
}
BENCHMARK(BM_HitTest)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
