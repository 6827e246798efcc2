#pragma once
// The arithmetic question generators shared by the generated courses, practice templates, games,
// worksheets and spoken arithmetic. Each call draws one question through Util's random helpers;
// the generators keep no state.
//
// Ranges below are inclusive and drawn with Util::getRandom, so their end values come up half as
// often as the inner ones.
#include <string_view>

#include "com/utility/Question.hpp"

class Arithmetic {
 public:
  Arithmetic() = delete;

  static inline const std::string PLUS = "+";
  static inline const std::string MINUS = "-";
  static inline const std::string TIMES = "\u00D7";
  static inline const std::string DIVIDE = "\u00F7";

  // ---- addition and subtraction ----
  // a + b from min..max each, or (limitAnswer) a sum from min..max split in two; with `decimal`
  // both operands gain a cut fraction of `decimalCound` decimals.
  static Question fun1(int max, int min = 0, bool limitAnswer = false, bool decimal = false,
                       unsigned decimalCound = 1);
  // a - b from min..max each, the larger first.
  static Question fun2(int max, int min = 0, bool decimal = false, unsigned decimalCound = 1);
  static Question fun5();  // teen number + one-digit, no carry
  static Question fun6();  // one-digit + one-digit with a carry
  static Question fun7();  // within 20, no borrow
  static Question fun8();  // from 11..18 with a borrow
  static Question fun9(std::string_view bq);   // whole hundreds ("b") or thousands added
  static Question fun10(std::string_view bq);  // whole hundreds ("b") or thousands subtracted
  static Question fun23(std::string_view type);  // whole tens 100..990, "jia" adds, else subtracts
  static Question fun24();  // a+b-c or a-b+c of whole tens
  static Question fun25();  // whole hundreds minus a three-digit number
  static Question fun26();  // two steps of three-digit numbers

  // ---- multiplication and division ----
  static Question fun3(int max, int min = 0);
  // A fun3 question read backwards, drawn again while the divisor is 0. Needs max >= 1.
  static Question fun4(int max, int min = 0);
  // Division with a non-zero remainder of a digit1-digit by a digit2-digit number (digits 1..15).
  static Question fun11(unsigned digit1, unsigned digit2);
  static Question fun12();  // whole tens times 0..99
  static Question fun13();  // whole hundreds times whole tens
  static Question fun14();  // whole tens divided by whole tens
  static Question fun15();  // fun4(9, 1) with dividend and divisor times 10
  static Question fun16();  // 10n / 10d with d a one-digit divisor of n
  static Question fun21(int n);  // exact division within n (n >= 1); divisor may exceed 9
  static Question fun22(std::string_view type);  // "cheng": product, else quotient, with + or -
  static Question fun27(unsigned a, unsigned b);  // a-digit times b-digit number
  static Question fun28();  // one-digit times a three-digit number with tens digit 0
  static Question fun29();  // two-digit divided exactly by one-digit
  static Question fun30();  // three-digit divided exactly by one-digit
  static Question fun31();  // two-digit times one-digit times one-digit
  static Question fun32();  // whole hundreds divided twice
  static Question fun33();  // three-digit with tens digit 0 divided by one-digit
  static Question fun34();  // (10..19 times 1..5) divided by the two-digit factor
  static Question fun35();  // (10..99 times 1..9) divided by the two-digit factor
  static Question fun37();  // three-digit divided by whole tens, quotient and remainder (may be 0)

  // ---- decimals ----
  static Question fun17();  // one-decimal 1.1..9.9 times a digit or a tenth
  static Question fun18();  // fun17 read backwards
  static Question fun19();  // one-decimal 1.1..9.9 times whole tens or hundreds
  static Question fun20();  // mixed one-decimal +, -, ×
  static Question fun36();  // c × p ÷ b with [p, b, a] from fun18
};
