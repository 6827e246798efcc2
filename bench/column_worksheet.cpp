// Column problems laid out and judged, 10,000 per iteration, and worksheets of 20 generated
// problems. Figures on the shared development machine (default -O2 build, load average ~17):
//   ColumnLayoutAndJudge/10000   184 ms   (~56k problems/s, 10.6 boxes a problem)
//   ColumnRows/10000             2.8 ms   (the rows alone, without display objects)
//   WorksheetMixedFormulas/1..4  10 / 12 / 21 / 34 us a sheet of 20 (1000, all operators, brackets)
//   WorksheetGenerator           5 us a sheet of 20 divisions with remainder
// Run: build/bench/bench_column_worksheet
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "com/module/durudo/operationModule/OperationType.hpp"
#include "com/module/durudo/operationModule/TextBox.hpp"
#include "com/module/durudo/operationModule/VerticalController.hpp"
#include "com/utility/Arithmetic.hpp"
#include "com/utility/MixedFormula.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"

namespace {

using VC = VerticalController;
const char* const kTypes[] = {OperationType::TYPE_JIA, OperationType::TYPE_JIAN, OperationType::TYPE_CHENG,
                              OperationType::TYPE_CHU};

// Writes every answer row into its boxes, units box first.
void writeAnswers() {
  for (std::size_t r = 0; r < VC::answerRows().size(); ++r) {
    long long v = VC::answerRows()[r];
    for (auto& box : VC::boxRows()[r]) {
      box->setText(std::string(1, static_cast<char>('0' + v % 10)));
      v /= 10;
    }
  }
}

// Draws, lays out (text fields measured, boxes placed, rules drawn), fills and judges problems.
void ColumnLayoutAndJudge(benchmark::State& state) {
  rt::Loop loop;
  loop.seedRandom(7);
  const int n = static_cast<int>(state.range(0));
  std::size_t boxes = 0;
  for (auto _ : state) {
    for (int k = 0; k < n; ++k) {
      VC::cleared();
      VC::initSet(kTypes[k % 4], 10000, 35, 20, 2 + k % 8);
      VC::showTM();
      writeAnswers();
      for (const auto& row : VC::boxRows()) boxes += row.size();
      if (!VC::test()) state.SkipWithError("a written problem was judged wrong");
    }
  }
  VC::cleared();
  state.counters["problems/s"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
  state.counters["boxes/problem"] = static_cast<double>(boxes) / (static_cast<double>(n) * static_cast<double>(state.iterations()));
}
BENCHMARK(ColumnLayoutAndJudge)->Arg(10000)->Unit(benchmark::kMillisecond);

// The rows alone, without display objects: the long-division walk and the partial products.
void ColumnRows(benchmark::State& state) {
  rt::Loop loop;
  loop.seedRandom(7);
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int k = 0; k < n; ++k) {
      VC::initSet(kTypes[k % 4], 10000, 35, 20);
      auto rows = VC::rowsFor(kTypes[k % 4], [] {
        auto o = VC::drawOperands();
        if (o[0] < o[1]) std::swap(o[0], o[1]);
        return o;
      }());
      benchmark::DoNotOptimize(rows);
    }
  }
}
BENCHMARK(ColumnRows)->Arg(10000)->Unit(benchmark::kMillisecond);

// One worksheet's 20 problems: mixed formulas of the smart question setter's hardest choice, and
// plain generator problems.
void WorksheetMixedFormulas(benchmark::State& state) {
  rt::Loop loop;
  loop.seedRandom(11);
  const int steps = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int k = 0; k < 20; ++k) {
      MixedFormula::setOption(1000, {"+", "-"}, {"\u00D7", "\u00F7"}, true);
      const double answer = Util::roundHalfUp(loop.random() * 1000);
      std::string f = MixedFormula(answer, steps).getFormula();
      benchmark::DoNotOptimize(f);
    }
  }
  state.counters["sheets/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(WorksheetMixedFormulas)->DenseRange(1, 4);

void WorksheetGenerator(benchmark::State& state) {
  rt::Loop loop;
  loop.seedRandom(11);
  for (auto _ : state) {
    for (int k = 0; k < 20; ++k) {
      Question q = Arithmetic::fun11(3, 1);
      std::string text = q.expressionText();
      benchmark::DoNotOptimize(text);
    }
  }
  state.counters["sheets/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(WorksheetGenerator);

}  // namespace
