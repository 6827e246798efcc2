// One frame of a busy screen: 300 clips with vector shapes and 50 text fields on the 1280x800 stage,
// drawn fully and with one clip changed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/core/loop.hpp"
#include "rt/display/display.hpp"
#include "rt/render/renderer.hpp"

namespace {

struct BusyScreen {
  rt::Loop loop;
  std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(1280, 800);
  rt::Renderer renderer;
  // Kept in creation order so that a benchmark can move one clip by index without searching the
  // stage.
  std::vector<std::shared_ptr<rt::MovieClip>> clips;

  BusyScreen() {
    for (int i = 0; i < 300; ++i) {
      auto clip = rt::make<rt::MovieClip>();
      auto& g = clip->graphics();
      g.lineStyle(2, 0x333333);
      // The added amount stays below the red byte: for i = 299 it is 29003, giving 0x40F20B, so
      // every clip has its own fill.
      g.beginFill(0x4080C0 + static_cast<uint32_t>(i) * 97);
      g.drawRoundRect(0, 0, 52, 40, 10);
      g.endFill();
      auto dot = rt::make<rt::Shape>();
      dot->graphics().beginFill(0xFFCC00);
      dot->graphics().drawCircle(14, 20, 9);
      dot->graphics().endFill();
      auto arrow = rt::make<rt::Shape>();
      arrow->graphics().beginGradientFill(false, {{0, 0xFF0000, 1}, {255, 0x00FF00, 1}}, 28, 10, 20, 20);
      arrow->graphics().moveTo(28, 10);
      arrow->graphics().curveTo(52, 20, 28, 30);
      arrow->graphics().lineTo(28, 10);
      arrow->graphics().endFill();
      clip->addChild(dot);
      clip->addChild(arrow);
      // Twenty columns by fifteen rows, all on the stage: the last clip starts at x 1216.2, y 732
      // and its 52 by 40 body ends at 1268.2, 772.
      clip->setX(4 + (i % 20) * 63.8);
      clip->setY(4 + (i / 20) * 52.0);
      stage->addChild(clip);
      clips.push_back(clip);
    }
    rt::TextFormat fmt;
    fmt.size = 18;
    for (int i = 0; i < 50; ++i) {
      auto field = rt::make<rt::TextField>();
      field->setDefaultTextFormat(fmt);
      field->setFieldSize(110, 26);
      // The sums are true and vary in length; i = 10 gives "13 + 3 = 16".
      field->setText(std::to_string(i + 3) + " + " + std::to_string(i % 7) + " = " + std::to_string(i + 3 + i % 7));
      field->setX(20 + (i % 10) * 125.0);
      field->setY(30 + (i / 10) * 150.0);
      // Fields are added after all the clips and so lie above them.
      stage->addChild(field);
    }
    stage->attach(loop);
    renderer.attach(*stage, loop);
    // The first frame is drawn here, outside the timed loops, so the benchmarks that change little
    // or nothing start from a finished picture.
    loop.advanceFrames(1);
  }
};

void BM_FullRedraw(benchmark::State& state) {
  BusyScreen screen;
  for (auto _ : state) {
    screen.stage->requestFullRedraw();
    screen.loop.advanceFrames(1);
    benchmark::DoNotOptimize(screen.renderer.buffer().pixels.data());
  }
  // Taken from the last frame only: 1 if the renderer redrew everything, 0 if it did not.
  state.counters["full"] = screen.renderer.lastFrame().full;
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

// A screen's first frame: nothing rasterised yet.
void BM_FullRedrawFirstFrame(benchmark::State& state) {
  BusyScreen screen;
  for (auto _ : state) {
    // A renderer made inside the loop has nothing left from earlier passes. It is called directly
    // rather than attached to the loop, and its construction and destruction are part of the time.
    rt::Renderer first;
    screen.stage->requestFullRedraw();
    first.render(*screen.stage);
    benchmark::DoNotOptimize(first.buffer().pixels.data());
  }
}
BENCHMARK(BM_FullRedrawFirstFrame)->Unit(benchmark::kMillisecond);

void BM_OneClipChanged(benchmark::State& state) {
  BusyScreen screen;
  double dx = 1;
  for (auto _ : state) {
    // Clip 137 sits in column 17, row 6, at x 1088.6, y 316. It overlaps the text field at 1020,
    // 330, so the changed area holds more than the clip alone.
    auto& clip = screen.clips[137];
    clip->setX(clip->x() + dx);
    // Steps of +1 and -1 alternate, so the clip does not drift however many iterations run.
    dx = -dx;
    screen.loop.advanceFrames(1);
    benchmark::DoNotOptimize(screen.renderer.buffer().pixels.data());
  }
  state.counters["full"] = screen.renderer.lastFrame().full;
  state.counters["areas"] = static_cast<double>(screen.renderer.lastFrame().areas.size());
}
BENCHMARK(BM_OneClipChanged)->Unit(benchmark::kMicrosecond);

void BM_NothingChanged(benchmark::State& state) {
  BusyScreen screen;
  for (auto _ : state) {
    screen.loop.advanceFrames(1);
    benchmark::DoNotOptimize(screen.renderer.buffer().pixels.data());
  }
}
BENCHMARK(BM_NothingChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
