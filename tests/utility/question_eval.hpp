#pragma once
// An independent reading of a question array: the expression evaluated with "×" and "÷" before
// "+" and "-", every step checked.
#include <cmath>
#include <string>
#include <vector>

#include "com/utility/Question.hpp"

namespace testutil {

struct Evaluation {
  double value = 0;
  bool divisionsExact = true;      // every "÷" gives at most two decimals
  bool divisionsWhole = true;      // every "÷" divides without remainder
  bool stepsNonNegative = true;    // no intermediate result below 0
  bool glyphsKnown = true;
};

inline bool nearlyEqual(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

inline Evaluation evaluate(const Question& q) {
  Evaluation ev;
  const size_t operands = q.operandCount();
  // First pass: products and quotients.
  std::vector<double> terms{q[0]};
  std::vector<std::string> addOps;
  for (size_t i = 1; i < operands; ++i) {
    const std::string& g = q.operator_[i - 1];
    const double x = q[i];
    if (g == "\u00D7") {
      terms.back() *= x;
    } else if (g == "\u00F7") {
      const double quotient = terms.back() / x;
      if (x == 0 || !nearlyEqual(quotient, std::round(quotient * 100) / 100)) ev.divisionsExact = false;
      if (x == 0 || std::fmod(terms.back(), x) != 0) ev.divisionsWhole = false;
      terms.back() = quotient;
    } else if (g == "+" || g == "-") {
      addOps.push_back(g);
      terms.push_back(x);
    } else {
      ev.glyphsKnown = false;
    }
    if (terms.back() < -1e-12) ev.stepsNonNegative = false;
  }
  double value = terms[0];
  for (size_t i = 0; i < addOps.size(); ++i) {
    value = addOps[i] == "+" ? value + terms[i + 1] : value - terms[i + 1];
    if (value < -1e-9) ev.stepsNonNegative = false;
  }
  ev.value = value;
  return ev;
}

}  // namespace testutil
