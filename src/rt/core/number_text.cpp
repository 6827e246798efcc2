/*
 * Turns a double into text in two stages: std::to_chars finds the shortest digits that round-trip,
 * then the place of the decimal point selects a whole, fractional, small or exponent layout.
 */
#include "rt/core/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace rt {

std::string numberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // -0 too

  std::string out;
  if (value < 0) {
    out.push_back('-');
    value = -value;
  }

  // Shortest round-trip digits in scientific form, e.g. "9.2e-01": digits "92", exponent -1.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  size_t ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, ePos))
    if (c != '.') digits.push_back(c);
  int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());

  // value = 0.digits x 10^n
  const int k = static_cast<int>(digits.size());
  // n is where the point falls in the digits: 1234.5 gives digits "12345" and exponent 3, so n is
  // 4 and the point follows the fourth digit.
  const int n = exponent + 1;
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out += digits.substr(0, static_cast<size_t>(n));
    out.push_back('.');
    out += digits.substr(static_cast<size_t>(n));
  } else if (-6 < n && n <= 0) {
    // 0.00012 has digits "12" and n = -3, so three zeros go in before them.
    out += "0.";
    out.append(static_cast<size_t>(-n), '0');
    out += digits;
  } else {
    out.push_back(digits[0]);
    if (k > 1) {
      out.push_back('.');
      out += digits.substr(1);
    }
    out.push_back('e');
    out.push_back(n - 1 >= 0 ? '+' : '-');
    // Printed anew because to_chars pads the exponent: "1e-07" becomes "1e-7".
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

}  // namespace rt
