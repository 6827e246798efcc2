// Unscrambling a 20 MB bundle against plain zlib inflate of the same stream, in the same run.
// The unscrambler should stay within about 10 % of plain inflate.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>

#include "rt/art/scramble.hpp"

namespace {

constexpr std::size_t kSize = 20u << 20;

// Like a real bundle: structured records that deflate well, with stretches of picture bytes
// that hardly deflate at all.
const rt::art::Bytes& bundle() {
  static const rt::art::Bytes data = [] {
    std::mt19937 rng(7);
    rt::art::Bytes b;
    b.reserve(kSize);
    while (b.size() < kSize) {
      if (rng() % 10 < 3) {
        for (int i = 0; i < 4096 && b.size() < kSize; ++i) b.push_back(static_cast<std::uint8_t>(rng()));
      } else {
        for (int i = 0; i < 256 && b.size() < kSize; ++i) {
          const std::uint32_t v = rng() % 64;
          for (int k = 0; k < 16 && b.size() < kSize; ++k) b.push_back(static_cast<std::uint8_t>(k < 4 ? v >> k : k));
        }
      }
    }
    return b;
  }();
  return data;
}

const rt::art::Bytes& scrambled() {
  static const rt::art::Bytes file = rt::art::scramble(bundle());
  return file;
}

void BM_PlainInflate(benchmark::State& state) {
  const auto& file = scrambled();
  for (auto _ : state) {
    rt::art::Bytes out(kSize);
    uLongf len = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &len, file.data() + 8, static_cast<uLong>(file.size() - 8)) != Z_OK)
      state.SkipWithError("inflate failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void BM_Unscramble(benchmark::State& state) {
  const auto& file = scrambled();
  for (auto _ : state) {
    auto r = rt::art::unscramble(file);
    if (!r.ok || r.data.size() != kSize) state.SkipWithError("unscramble failed");
    benchmark::DoNotOptimize(r.data.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

}  // namespace

BENCHMARK(BM_PlainInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unscramble)->Unit(benchmark::kMillisecond);
