#pragma once
// Feeds the loop's random source from a fixed list, so a test can state each draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "rt/core/loop.hpp"

namespace testutil {

// The random value that makes round(random * (hi - lo) + lo) give v (hi may equal lo).
inline double drawOf(double v, double lo, double hi) {
  if (hi == lo) return 0.0;
  double r = (v - lo) / (hi - lo);
  if (r >= 1.0) r = (v - lo - 0.25) / (hi - lo);
  return r;
}
// The random value that makes floor(random * 9 * p + p) give the n-digit number v.
inline double digitOf(double v, unsigned n) {
  const double p = std::pow(10.0, n - 1.0);
  return (v - p + 0.5) / (9 * p);
}
inline double tossOf(bool one) { return one ? 0.9 : 0.1; }

class ScriptedRandom {
 public:
  explicit ScriptedRandom(rt::Loop& loop) : loop_(loop) {
    loop_.setRandomSource([this] {
      if (next_ >= values_.size()) throw std::runtime_error("scripted random sequence exhausted");
      return values_[next_++];
    });
  }
  ~ScriptedRandom() { loop_.seedRandom(1); }
  void script(std::vector<double> values) {
    values_ = std::move(values);
    next_ = 0;
  }
  size_t used() const { return next_; }
  bool allUsed() const { return next_ == values_.size(); }

 private:
  rt::Loop& loop_;
  std::vector<double> values_;
  size_t next_ = 0;
};

}  // namespace testutil
