// The maths screens' loader: cost per item of a batch of small art bundles from the package
// (plain and scrambled, through the unscrambling item, with the progress clip updating), and the
// unscrambling throughput against plain inflate of the same stream.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "loading/DecryptItem.hpp"
#include "rt/art/bundle_format.hpp"
#include "rt/art/scramble.hpp"
#include "artsrc/source_compiler.hpp"
#include "rt/core/loop.hpp"
#include "rt/net/address.hpp"
#include "rt/settings.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A failed compile gives empty bytes rather than an error.
Bytes smallBundle() {
  artsrc::CompileOptions o;
  auto r = artsrc::compileSourceText(
      "<bundle fps=\"24\"><main><button name=\"ok\" style=\"blue\" label=\"确定\" w=\"160\" h=\"64\"/>"
      "<text name=\"t\" x=\"0\" y=\"0\" w=\"100\" h=\"30\">题目</text><stop/></main></bundle>",
      "bench.xml", o);
  return r.ok ? rt::art::encodeBundle(r.data) : Bytes{};
}

// The package the build wrote, read before any benchmark points the settings elsewhere.
const fs::path& builtPackage() {
  // The static keeps the first value it sees. Package's constructor makes that first call before
  // the benchmark changes the global settings, and later calls still return the built folder after
  // the settings point to a temporary one.
  static const fs::path dir = rt::Settings::global().packageDir();
  return dir;
}

struct Package {
  fs::path dir;
  Package(int files, bool scrambled) {
    std::string tmpl = (fs::temp_directory_path() / "durudo-rlbench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    // The built progress clip, so that every item's progress report updates real text fields.
    const auto progress = *rt::net::packageRelativePath(ResourceLoader::kProgressArt);
    // copy_file does not create missing folders, so the parent must exist first.
    fs::create_directories((dir / progress).parent_path());
    std::error_code ec;
    // A missing progress clip is only reported on stderr; the constructor still goes on to write
    // the items.
    if (!fs::copy_file(builtPackage() / progress, dir / progress, ec))
      std::fprintf(stderr, "progress clip not built: %s\n", ec.message().c_str());
    Bytes bundle = smallBundle();
    // Scrambling happens once, before the files are written, so all items hold the same bytes and
    // its cost stays out of the timing.
    if (scrambled) bundle = rt::art::scramble(bundle);
    for (int i = 0; i < files; ++i) {
      // The path comes from the same address that is later given to the loader, which keeps both
      // sides in step. The result is dereferenced unchecked, so address() must keep returning a
      // package address.
      auto file = dir / *rt::net::packageRelativePath(address(i));
      fs::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bundle.data()),
                                                  static_cast<std::streamsize>(bundle.size()));
    }
  }
  ~Package() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static std::string address(int i) { return "/appapk/bench/item" + std::to_string(i) + ".art"; }
};

void BM_ResourceLoaderPerItem(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  Package package(items, state.range(1) != 0);
  // Works on a copy of the global settings, so the other values survive when it is put back with a
  // new package folder. This must happen before the first loader starts.
  rt::Settings settings = rt::Settings::global();
  settings.set(rt::Settings::kPackageDir, package.dir.string());
  rt::Settings::setGlobal(settings);
  rt::Loop loop(rt::Loop::ClockKind::Virtual);
  GlobalData::mainUI = rt::make<rt::Sprite>();
  for (auto _ : state) {
    bool done = false;
    // The callback reports completion only; failure is read from batchFailed(). The wait below
    // tests both, or a failed item would keep it spinning.
    ResourceLoader loader([&] { done = true; });
    for (int i = 0; i < items; ++i) loader.add(Package::address(i), ResourceLoader::options("i" + std::to_string(i)));
    loader.start();
    while (!done && !loader.batchFailed()) loop.tick();
    if (loader.batchFailed()) state.SkipWithError("item failed");
  }
  state.SetItemsProcessed(state.iterations() * items);
  state.SetLabel(state.range(1) ? "scrambled" : "plain");
  GlobalData::mainUI.reset();
  // The global settings return to the built package before this function ends, because the
  // temporary folder is deleted when package goes out of scope.
  settings.set(rt::Settings::kPackageDir, builtPackage().string());
  rt::Settings::setGlobal(settings);
}
// The second argument picks the files: 0 writes plain bundles, 1 scrambled ones.
BENCHMARK(BM_ResourceLoaderPerItem)->Args({20, 0})->Args({20, 1})->Unit(benchmark::kMicrosecond);

// About 1 MiB of bundle-like data: runs of repeated drawing records and some noise.
Bytes sampleData() {
  Bytes data(1u << 20);
  std::mt19937 rng(7);
  // In every 64 bytes, 48 follow a repeating count from 0 to 12 and 16 are random, so a quarter of
  // the data hardly compresses. The fixed seed gives both throughput benchmarks the same input.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = (i % 64 < 48) ? static_cast<std::uint8_t>(i % 13) : static_cast<std::uint8_t>(rng());
  return data;
}

void BM_Unscramble(benchmark::State& state) {
  const Bytes data = sampleData();
  const Bytes file = rt::art::scramble(data);
  for (auto _ : state) {
    auto r = DecryptItem::unscramble(file);
    benchmark::DoNotOptimize(r.data.data());
  }
  // Counts unscrambled bytes, as the inflate benchmark does, so the two rates can be compared
  // directly.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Unscramble)->Unit(benchmark::kMicrosecond);

void BM_PlainInflate(benchmark::State& state) {
  const Bytes data = sampleData();
  const Bytes file = rt::art::scramble(data);
  const Bytes stream(file.begin() + 8, file.end());  // the same zlib stream without the magic
  // One output buffer serves all iterations, so allocating it is not part of the inflate time.
  Bytes out(data.size());
  for (auto _ : state) {
    // uncompress reads this as the buffer's capacity and overwrites it with the length produced,
    // so it is set again for each pass.
    uLongf size = static_cast<uLongf>(out.size());
    uncompress(out.data(), &size, stream.data(), static_cast<uLong>(stream.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_PlainInflate)->Unit(benchmark::kMicrosecond);

}  // namespace
