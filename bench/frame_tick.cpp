// One frame tick of a busy screen: 300 playing clips, each with a 12-frame timeline of two moving
// instances, on the stage; plus the pointer target search over the same tree.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "rt/core/loop.hpp"
#include "rt/display/display.hpp"

namespace {

// One factory serves every placement of the timeline; each create() call builds a separate shape.
struct BoxSymbol : rt::SymbolFactory {
  rt::DisplayObjectPtr create() const override {
    auto s = rt::make<rt::Shape>();
    s->graphics().beginFill(0x336699);
    s->graphics().drawRoundRect(0, 0, 30, 20, 6);
    return s;
  }
};

// Lays the clips out in 20 columns and 15 rows: clip 47 is column 7, row 2, at (448, 104). The
// loop is declared before the stage and is therefore destroyed after it.
struct BusyStage {
  rt::Loop loop;
  std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(1280, 800);

  BusyStage() {
    auto timeline = std::make_shared<rt::Timeline>();
    auto symbol = std::make_shared<BoxSymbol>();
    for (int f = 0; f < 12; ++f) {
      rt::TimelineFrame frame;
      for (uint32_t key = 1; key <= 2; ++key) {
        rt::Placement p;
        p.key = key;
        p.symbol = symbol;
        // Both keys recur in each frame with the same symbol, and only x changes, from 0 to 22; y
        // stays 25 or 50.
        p.matrix = rt::Matrix::translation(f * 2.0, key * 25.0);
        frame.placements.push_back(p);
      }
      timeline->frames.push_back(frame);
    }
    for (int i = 0; i < 300; ++i) {
      auto clip = rt::make<rt::MovieClip>(timeline);
      clip->setX((i % 20) * 64);
      clip->setY((i / 20) * 52);
      stage->addChild(clip);
    }
    stage->attach(loop);
  }
};

void FrameTick(benchmark::State& state) {
  BusyStage busy;
  for (auto _ : state) {
    busy.stage->advanceFrame();
    benchmark::DoNotOptimize(busy.stage->takeDirty());
  }
}
BENCHMARK(FrameTick);

// No frame is advanced here. The pointer moves along y = 400 in steps of 7 up to 1274, then
// restarts at 0, crossing boxes and the gaps between them.
void PointerTarget(benchmark::State& state) {
  BusyStage busy;
  double x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(busy.stage->hitTarget(x, 400));
    x = x > 1270 ? 0 : x + 7;
  }
}
BENCHMARK(PointerTarget);

}  // namespace
