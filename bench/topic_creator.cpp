// Questions per second of each generated course's question maker (fun46 to fun98), choice array
// and all. Run with --benchmark_counters_tabular=true and sort by the counter for the slowest.
#include <benchmark/benchmark.h>

#include <string>

#include "com/module/durudo/newCourses/TopicCreator.hpp"
#include "rt/core/loop.hpp"

namespace {

void Course(benchmark::State& state) {
  rt::Loop loop;
  loop.seedRandom(42);
  const auto method = TopicCreator::method(static_cast<unsigned>(state.range(0)));
  TopicCreator maker;
  std::size_t questions = 0;
  for (auto _ : state) {
    ChoiceArray a = (maker.*method)();
    benchmark::DoNotOptimize(a);
    ++questions;
  }
  state.counters["questions/s"] = benchmark::Counter(static_cast<double>(questions), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(Course)->DenseRange(TopicCreator::kFirstCourse, TopicCreator::kLastCourse)->ArgName("fun");

BENCHMARK_MAIN();
