// Drawing small text fields: a screen shows a few dozen per frame (scores, labels, prompts).
#include <benchmark/benchmark.h>

#include "rt/text/text_layout.hpp"

namespace {

// Times small text in separate steps: one benchmark draws a single prepared layout over and over,
// one times layout alone, and one draws fifty prepared fields, about a screen's worth.
rt::TextFormat format(double size) {
  rt::TextFormat f;
  f.size = size;
  f.color = 0x333333;
  return f;
}

void BM_DrawSmallField(benchmark::State& state) {
  rt::PixelBuffer target(320, 80);
  const auto layout = rt::TextLayout::plain("第12名 得分：100", format(20));
  for (auto _ : state) {
    layout.draw(target, 4, 4, 1.0);
    // Makes the pixel writes count as observed, so the optimizer cannot drop the draw.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawSmallField);

void BM_LayoutSmallField(benchmark::State& state) {
  for (auto _ : state) {
    auto layout = rt::TextLayout::plain("正在加载练习一界面..", format(18), {200, true});
    benchmark::DoNotOptimize(layout.textWidth());
  }
}
BENCHMARK(BM_LayoutSmallField);

void BM_DrawFiftyFields(benchmark::State& state) {
  rt::PixelBuffer target(1280, 800);
  std::vector<rt::TextLayout> fields;
  for (int i = 0; i < 50; ++i) fields.push_back(rt::TextLayout::plain("第" + std::to_string(i + 1) + "关 数学", format(16 + i % 8)));
  for (auto _ : state) {
    // Ten columns 120 apart, five rows 150 apart: field 37 lands at (840, 450).
    for (int i = 0; i < 50; ++i) fields[static_cast<size_t>(i)].draw(target, (i % 10) * 120, (i / 10) * 150, 1.0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawFiftyFields)->Unit(benchmark::kMicrosecond);

}  // namespace
