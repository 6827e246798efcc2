#pragma once
// Static helpers of the maths screens. Never instantiated.
//
// The random helpers draw from rt::Loop::current().random(); their formulas (end values of an
// integer range come up half as often as the inner ones) shape every generated question, so they
// are kept exactly as the question generators expect them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rt/core/loop.hpp"

class Util {
 public:
  Util() = delete;

  // ---- numbers and random draws -------------------------------------------------------------

  // Clock text "hh:mm:ss" of whole seconds; hours are not wrapped (360000 -> "100:00:00").
  static std::string timeConversion(int64_t time_s);

  // n cut (or, with s, rounded half up) to `count` decimals, read back through its fixed-point
  // text so that no binary remainder survives: (1.26, 1) -> 1.2, (-1.25, 1, true) -> -1.2.
  static double getNum(double n, unsigned count, bool s = false);

  // Number of decimals of the shortest decimal form of a number: 2.5 -> 1, 3 -> 0.
  static int getWS(double num);

  // A random integer of exactly n digits, all equally likely; getDigit(0) is 0.
  static double getDigit(unsigned n);

  // random * (max - min) + min, the bounds first cut toward zero; with `integer` rounded half up,
  // so min and max each come up half as often as each value between them.
  static double getRandom(double max, double min = 0, bool integer = true);

  // Shuffles the list in place: element k of the old order is inserted at getRandom(k).
  // Returns the new index of the first element equal to *sourceItem, or -1 (none given or absent).
  template <class T>
  static int randomArray(std::vector<T>& list, const T* sourceItem = nullptr);

  // Rounds half up the way the maths screens do: floor(x + 0.5).
  static double roundHalfUp(double x);
};

template <class T>
int Util::randomArray(std::vector<T>& list, const T* sourceItem) {
  std::vector<T> source = std::move(list);
  list.clear();
  list.reserve(source.size());
  for (std::size_t k = 0; k < source.size(); ++k) {
    auto at = static_cast<std::size_t>(getRandom(static_cast<double>(k)));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(source[k]));
  }
  if (!sourceItem) return -1;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == *sourceItem) return static_cast<int>(i);
  return -1;
}
