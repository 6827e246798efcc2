// The course map screen's frame time on one core: the map art with its 101 course clips (page 4
// shown, course 46 current) and the menu bar inside it, as the module shows it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "rt/art/bundle.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display.hpp"
#include "rt/render/renderer.hpp"

namespace {

// DURUDO_PACKAGE_DIR, or the package folder of the build folder the benchmark runs from.
std::string packageDir() {
  const char* dir = std::getenv("DURUDO_PACKAGE_DIR");
  return dir && *dir ? dir : "package";
}

rt::art::BundlePtr loadBundle(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return rt::art::Bundle::load(bytes).bundle;
}

struct MapScreen {
  rt::Loop loop;
  std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(1280, 800);
  rt::Renderer renderer;
  rt::art::BundlePtr mapArt, menuArt;
  std::shared_ptr<rt::MovieClip> map;
  bool ok = false;

  MapScreen() {
    mapArt = loadBundle(packageDir() + "/sxmodule/map.art");
    menuArt = loadBundle(packageDir() + "/sxmodule/menu.art");
    if (!mapArt || !menuArt) return;
    map = mapArt->createMain();
    map->addChild(menuArt->createMain());
    stage->addChild(map);
    auto pages = map->getChild<rt::MovieClip>("mapMc");
    pages->gotoAndStop(4);
    for (int n = 46; n <= 64; ++n)
      if (auto c = pages->getChild<rt::MovieClip>("mc" + std::to_string(n))) c->gotoAndStop(n == 46 ? 2 : 3);
    stage->attach(loop);
    renderer.attach(*stage, loop);
    loop.advanceFrames(2);
    ok = true;
  }
};

void BM_MapFullRedraw(benchmark::State& state) {
  MapScreen screen;
  if (!screen.ok) return state.SkipWithError("map art missing: build the package first");
  for (auto _ : state) {
    screen.stage->requestFullRedraw();
    screen.loop.advanceFrames(1);
    benchmark::DoNotOptimize(screen.renderer.buffer().pixels.data());
  }
}
BENCHMARK(BM_MapFullRedraw)->Unit(benchmark::kMillisecond);

// Nothing changes: the frame tick walks the tree and draws nothing.
void BM_MapIdleFrame(benchmark::State& state) {
  MapScreen screen;
  if (!screen.ok) return state.SkipWithError("map art missing: build the package first");
  for (auto _ : state) screen.loop.advanceFrames(1);
}
BENCHMARK(BM_MapIdleFrame)->Unit(benchmark::kMicrosecond);

// Paging: the page's course clips are made anew and the page redrawn.
void BM_MapTurnPage(benchmark::State& state) {
  MapScreen screen;
  if (!screen.ok) return state.SkipWithError("map art missing: build the package first");
  auto pages = screen.map->getChild<rt::MovieClip>("mapMc");
  int page = 4;
  for (auto _ : state) {
    page = page == 4 ? 5 : 4;
    pages->gotoAndStop(page);
    screen.loop.advanceFrames(1);
  }
}
BENCHMARK(BM_MapTurnPage)->Unit(benchmark::kMillisecond);

}  // namespace
