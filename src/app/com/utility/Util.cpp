#include "com/utility/Util.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "rt/core/number_text.hpp"

namespace {

std::string twoDigits(int64_t part) {
  return part < 10 ? "0" + std::to_string(part) : std::to_string(part);
}

}  // namespace

std::string Util::timeConversion(int64_t time_s) {
  const int64_t seconds = time_s % 60;
  const int64_t minutes = (time_s / 60) % 60;
  const int64_t hours = time_s / 3600;
  return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
}

double Util::roundHalfUp(double x) { return std::floor(x + 0.5); }

double Util::getNum(double n, unsigned count, bool s) {
  if (!std::isfinite(n)) return n;
  const double f = std::pow(10.0, static_cast<double>(count));
  // Cutting works on the real value (no 32-bit integer in between, which would wrap large n).
  const double value = (s ? roundHalfUp(n * f) : std::trunc(n * f)) / f;
  if (!std::isfinite(value)) return value;
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, static_cast<int>(count));
  if (res.ec != std::errc()) return value;
  double parsed = value;
  std::from_chars(buf, res.ptr, parsed);
  return parsed == 0 ? 0.0 : parsed;  // no "-0" for a value cut to zero
}

int Util::getWS(double num) {
  const std::string text = rt::numberText(num);
  const size_t point = text.find('.');
  const size_t e = text.find('e');
  if (e == std::string::npos)
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  // Exponent form (below 1e-6 or from 1e21): the decimals the plain form would have.
  const int mantissaDecimals = point == std::string::npos ? 0 : static_cast<int>(e - point - 1);
  const int exponent = std::stoi(text.substr(e + 1));
  return std::max(0, mantissaDecimals - exponent);
}

double Util::getDigit(unsigned n) {
  const double p = std::pow(10.0, static_cast<double>(n) - 1.0);
  return std::floor(rt::Loop::current().random() * 9 * p + p);
}

double Util::getRandom(double max, double min, bool integer) {
  const double hi = std::trunc(max);
  const double lo = std::trunc(min);
  const double value = rt::Loop::current().random() * (hi - lo) + lo;
  return integer ? roundHalfUp(value) : value;
}
