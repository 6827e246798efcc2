#pragma once
// An operand line of a column problem: a non-editable text field exactly as wide as its text
// (plus a small gutter), so the engine can line digits up by measurement.
#include <cstdint>
#include <string>

#include "rt/display/text_field.hpp"

class TextNum : public rt::TextField {
 public:
  TextNum(double size, double spacing, const std::string& text, uint32_t color = 0, const std::string& font = "黑体");
};
