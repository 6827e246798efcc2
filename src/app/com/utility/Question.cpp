/*
 * Joins a question's operands and the glyphs between them into one text, without the result.
 */
#include "com/utility/Question.hpp"

#include <algorithm>

#include "rt/core/number_text.hpp"

std::string Question::expressionText() const {
  std::string text;
  // Guards against too few numbers.
  const size_t operands = std::min(operandCount(), numbers.size());
  for (size_t i = 0; i < operands; ++i) {
    if (i > 0) text += operator_[i - 1];
    text += rt::numberText(numbers[i]);
  }
  return text;
}
