// The avatar save's picture work: a 4000 x 3000 photo fitted into the work area, then the crop
// under the frame drawn at 200 x 200 and encoded as JPEG at quality 80. Goal: under 150 ms.
#include <benchmark/benchmark.h>

#include <random>

#include "avatar/view/MainPicture.hpp"
#include "rt/core/loop.hpp"
#include "rt/media/image_codec.hpp"

namespace {

std::shared_ptr<const rt::PixelBuffer> photo() {
  static const auto p = [] {
    auto b = std::make_shared<rt::PixelBuffer>(4000, 3000);
    std::mt19937 rng(3);
    for (int y = 0; y < b->height; ++y)
      for (int x = 0; x < b->width; ++x)
        b->at(x, y) = 0xFF000000u | ((x / 16) & 0xFF) << 16 | ((y / 12) & 0xFF) << 8 | (rng() & 0x3F);
    return b;
  }();
  return p;
}

void BM_CropAndEncode(benchmark::State& state) {
  rt::Loop loop(rt::Loop::ClockKind::Virtual);
  auto area = rt::make<MainPicture>(nullptr);
  area->importBitmapData(photo());
  area->zoom(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const rt::PixelBuffer crop = area->catchBitmapData(200, 200);
    auto jpeg = rt::encodeJpeg(crop, 80);
    benchmark::DoNotOptimize(jpeg.data());
  }
}
BENCHMARK(BM_CropAndEncode)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
