// Questions per second of the arithmetic generators (grouped by family) and of the mixed formula
// generator with 1 to 4 operators.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <vector>

#include "com/utility/Arithmetic.hpp"
#include "com/utility/MixedFormula.hpp"
#include "rt/core/loop.hpp"

namespace {

// An iteration calls each generator of the family once, so the time per iteration grows with the
// size of the list. Families are compared by the questions/s counter: 1000 iterations of the 13
// entries in AddSub count as 13000 questions.
void runFamily(benchmark::State& state, const std::vector<std::function<Question()>>& generators) {
  rt::Loop loop;
  // The library may call a benchmark several times with growing iteration counts; the fixed seed
  // starts each call from the same random state.
  loop.seedRandom(42);
  size_t questions = 0;
  for (auto _ : state) {
    for (const auto& g : generators) {
      Question q = g();
      benchmark::DoNotOptimize(q);
    }
    questions += generators.size();
  }
  state.counters["questions/s"] = benchmark::Counter(static_cast<double>(questions), benchmark::Counter::kIsRate);
}

void AddSub(benchmark::State& state) {
  runFamily(state, {[] { return Arithmetic::fun1(100); }, [] { return Arithmetic::fun1(100, 0, true); },
                    [] { return Arithmetic::fun2(100); }, Arithmetic::fun5, Arithmetic::fun6, Arithmetic::fun7,
                    Arithmetic::fun8, [] { return Arithmetic::fun9("b"); }, [] { return Arithmetic::fun10("q"); },
                    [] { return Arithmetic::fun23("jia"); }, Arithmetic::fun24, Arithmetic::fun25, Arithmetic::fun26});
}

void MulDiv(benchmark::State& state) {
  runFamily(state, {[] { return Arithmetic::fun3(9, 1); }, [] { return Arithmetic::fun4(9, 0); },
                    Arithmetic::fun12, Arithmetic::fun13, Arithmetic::fun14, Arithmetic::fun15, Arithmetic::fun16,
                    [] { return Arithmetic::fun21(100); }, [] { return Arithmetic::fun22("cheng"); },
                    [] { return Arithmetic::fun22("chu"); }, [] { return Arithmetic::fun27(3, 2); },
                    Arithmetic::fun28, Arithmetic::fun29, Arithmetic::fun30, Arithmetic::fun31, Arithmetic::fun32,
                    Arithmetic::fun33, Arithmetic::fun34, Arithmetic::fun35});
}

void Remainder(benchmark::State& state) {
  runFamily(state, {[] { return Arithmetic::fun11(2, 1); }, [] { return Arithmetic::fun11(3, 2); },
                    Arithmetic::fun37});
}

// The fun1 and fun2 calls differ from those in AddSub by a limit of 9 and a further flag set to
// true.
void Decimal(benchmark::State& state) {
  runFamily(state, {[] { return Arithmetic::fun1(9, 0, false, true); }, [] { return Arithmetic::fun2(9, 0, true); },
                    Arithmetic::fun17, Arithmetic::fun18, Arithmetic::fun19, Arithmetic::fun20, Arithmetic::fun36});
}

void Mixed(benchmark::State& state) {
  rt::Loop loop;
  loop.seedRandom(42);
  const int steps = static_cast<int>(state.range(0));
  const bool brackets = state.range(1) != 0;
  // The options are set through the class and not through a formula, so every run sets them again;
  // otherwise the bracket choice of the preceding run could carry over. They are set outside the
  // timed loop.
  MixedFormula::setOption(100, {MixedFormula::POER_PLUS, MixedFormula::POER_MINUS},
                          {MixedFormula::POER_MULT, MixedFormula::POER_DIVI}, brackets);
  size_t formulas = 0;
  for (auto _ : state) {
    // For a draw in [0, 1) the answer is a whole number from 0 to 100, the limit given above: 0.5
    // gives floor(50.5) = 50. The draw itself is part of the measured time.
    MixedFormula f(std::floor(loop.random() * 101), steps);
    std::string text = f.getFormula();
    benchmark::DoNotOptimize(text);
    ++formulas;
  }
  state.counters["questions/s"] = benchmark::Counter(static_cast<double>(formulas), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(AddSub);
BENCHMARK(MulDiv);
BENCHMARK(Remainder);
BENCHMARK(Decimal);
// Crosses both lists into eight runs, one to four operators, each without and with brackets. The
// order matters: Mixed reads the first value as the operator count and the second as the bracket
// switch.
BENCHMARK(Mixed)->ArgsProduct({{1, 2, 3, 4}, {0, 1}})->ArgNames({"operators", "brackets"});
