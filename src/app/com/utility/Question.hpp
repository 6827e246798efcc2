#pragma once
// One generated arithmetic question: the operands in display order, then the result, with the
// operator glyphs between neighbouring operands. The two remainder kinds end with quotient and
// remainder instead of one result: [dividend, divisor, quotient, remainder] with one "÷".
#include <cstddef>
#include <string>
#include <vector>

struct Question {
  std::vector<double> numbers;
  std::vector<std::string> operator_;  // "+", "-", "×", "÷" in display order

  std::size_t size() const { return numbers.size(); }
  double operator[](std::size_t i) const { return numbers[i]; }

  // Operands are one more than the glyphs; what follows them is the result (the quotient for a
  // division with remainder).
  std::size_t operandCount() const { return operator_.size() + 1; }
  double result() const { return numbers.at(operandCount()); }
  bool hasRemainder() const { return numbers.size() > operandCount() + 1; }
  double remainder() const { return numbers.at(operandCount() + 1); }

  // The expression as shown to the child, numbers in shortest decimal form: "2.3×0.4".
  std::string expressionText() const;
};
