// Every benchmark's main: the application's names go to the platform layer first, as in the
// application's own main, then the benchmarks run.
#include <benchmark/benchmark.h>

#include "com/data/AppPlatform.hpp"

int main(int argc, char** argv) {
  AppPlatform::install();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
