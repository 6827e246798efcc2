#pragma once
// One answer box of a column problem: empty or exactly one digit. The keypad only ever appends or
// deletes at the end, so `keepOneDigit` after each key restores the rule: a second character or a
// non-digit is refused and the box keeps what it held.
#include <cstdint>
#include <string>

#include "rt/display/text_field.hpp"

class TextBox : public rt::TextField {
 public:
  TextBox(double x, double y, double size, uint32_t color = 0x0000FF, const std::string& font = "黑体");

  // Puts the box back to a valid state after a key changed its text at the end.
  void keepOneDigit();
  // Whether a text is allowed in a box: "" or one of "0".."9".
  static bool isValid(const std::string& text);
};
