/*
 * Draws random numbers and returns them as a question, operands in display order and then the
 * result. To keep answers exact and non-negative, the generators pick the result or the factors
 * first and work backwards, limit one draw by another, or redraw until the numbers fit. Several
 * build on another generator's question: they scale it by a power of ten, read a product backwards
 * as a division, or add a third operand. Decimal results are rounded to the number of decimals
 * they can really have, which removes binary residue.
 */
#include "com/utility/Arithmetic.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"

namespace {

// An integer from lo to hi inclusive, ends half as likely as the values between.
double R(double lo, double hi) { return Util::getRandom(hi, lo); }
// Both values are ends of the range, so they come up equally often.
bool toss() { return R(0, 1) == 1; }
double D(unsigned digits) { return Util::getDigit(digits); }
double cut(double x, unsigned decimals) { return Util::getNum(x, decimals); }
double rounded(double x, unsigned decimals) { return Util::getNum(x, decimals, true); }
double random01() { return rt::Loop::current().random(); }

// The list must not be empty. The index comes from R, so in a longer list the first and last items
// come up half as often as the inner ones.
template <class T>
T pick(const std::vector<T>& list) {
  return list.at(static_cast<size_t>(R(0, static_cast<double>(list.size()) - 1)));
}

// Takes the divisor first. The zero test runs before fmod, whose result for a divisor of 0 is NaN.
bool divides(double d, double n) { return d != 0 && std::fmod(n, d) == 0; }

Question make(std::vector<double> numbers, std::vector<std::string> glyphs) {
  return Question{std::move(numbers), std::move(glyphs)};
}

// [a, b, p] of a product becomes [p, b, a] of the matching division.
Question readBackwards(const Question& q) {
  // As p = a × b, p ÷ b gives a back exactly: 7×8=56 turns into 56÷8=7. q[1] must not be 0.
  return make({q[2], q[1], q[0]}, {Arithmetic::DIVIDE});
}

// Multiplies the result along with the operands, which holds for sums and differences: 3+5=8 times
// 100 is 300+500=800. It would not hold for a product.
Question scaled(Question q, double factor) {
  for (double& n : q.numbers) n *= factor;
  return q;
}

// A one-decimal number from 1.1 to 9.9 that is not whole.
double oneDecimalNotWhole() {
  // Counts in tenths, so whole numbers show up as multiples of 10: 40 would be 4.0 and is drawn
  // again, while 37 becomes 3.7.
  double a = R(11, 99);
  while (std::fmod(a, 10) == 0) a = R(11, 99);
  return rounded(a / 10, 1);
}

}  // namespace

// ---- addition and subtraction ----

Question Arithmetic::fun1(int max, int min, bool limitAnswer, bool decimal, unsigned decimalCound) {
  double a, b, s;
  if (!limitAnswer) {
    a = R(min, max);
    b = R(min, max);
    s = a + b;
  } else {
    // The sum is drawn first and then split, so both operands are 0 or more: s=8 with b=3 gives
    // 5+3.
    s = R(min, max);
    b = R(0, s);
    a = s - b;
  }
  if (decimal) {
    const double fa = cut(random01(), decimalCound);
    const double fb = cut(random01(), decimalCound);
    // Rounding at the stated decimals only drops binary residue of the additions.
    a = rounded(a + fa, decimalCound);
    b = rounded(b + fb, decimalCound);
    // The sum gains the same two fractions as the operands: 5+3=8 with 0.7 and 0.6 becomes
    // 5.7+3.6=9.3.
    s = rounded(s + rounded(fa + fb, decimalCound), decimalCound);
  }
  return make({a, b, s}, {PLUS});
}

Question Arithmetic::fun2(int max, int min, bool decimal, unsigned decimalCound) {
  double fa = 0, fb = 0;
  if (decimal) {
    fa = cut(random01(), decimalCound);
    fb = cut(random01(), decimalCound);
  }
  double a = R(min, max) + fa;
  double b = R(min, max) + fb;
  if (decimal) {
    a = rounded(a, decimalCound);
    b = rounded(b, decimalCound);
  }
  // The swap comes after the fractions are added, so it compares the full values: 5.2 and 5.7
  // become 5.7-5.2, not a negative answer.
  if (a < b) std::swap(a, b);
  return make({a, b, rounded(a - b, decimalCound)}, {MINUS});
}

Question Arithmetic::fun5() {
  // For s=17 the teen operand comes from 10..17 and leaves 0..7 for the other, so the units cannot
  // carry.
  const double s = R(10, 19);
  double a, b;
  if (toss()) {
    b = R(10, s);
    a = s - b;
  } else {
    a = R(10, s);
    b = s - a;
  }
  return make({a, b, s}, {PLUS});
}

Question Arithmetic::fun6() {
  const double s = R(11, 18);
  // The limits keep both operands at 9 or less: s=13 draws b from 4..9 and leaves 9..4 for the
  // other.
  const double b = R(s - 9, 9);
  return make({s - b, b, s}, {PLUS});
}

Question Arithmetic::fun7() {
  const double a = R(10, 20);
  // b goes no higher than the units digit of a: 17 loses at most 7, and 20 loses 0.
  const double b = R(0, std::fmod(a, 10));
  return make({a, b, a - b}, {MINUS});
}

Question Arithmetic::fun8() {
  const double a = R(11, 18);
  // b is larger than the units digit, which forces the borrow: 13 takes 4..9, and 18 takes 9.
  const double b = R(std::fmod(a, 10) + 1, 9);
  return make({a, b, a - b}, {MINUS});
}

Question Arithmetic::fun9(std::string_view bq) { return scaled(fun1(9, 1), bq == "b" ? 100 : 1000); }

Question Arithmetic::fun10(std::string_view bq) { return scaled(fun2(9, 1), bq == "b" ? 100 : 1000); }

Question Arithmetic::fun23(std::string_view type) {
  return scaled(type == "jia" ? fun1(99, 10) : fun2(99, 10), 10);
}

Question Arithmetic::fun24() {
  if (toss()) {
    const Question base = fun23("jia");
    const double a = base[0], b = base[1], s = base[2];
    // c is at most the sum, so the answer cannot fall below 0. The sum is at least 200, so the
    // range starting at 100 is not empty.
    const double c = R(10, s / 10) * 10;
    return make({a, b, c, a + b - c}, {PLUS, MINUS});
  }
  const Question base = fun23("jian");
  const double a = base[0], b = base[1];
  // The subtraction already has its larger operand first, so a - b is 0 or more and c needs no
  // limit.
  const double c = R(10, 99) * 10;
  return make({a, b, c, a - b + c}, {MINUS, PLUS});
}

Question Arithmetic::fun25() {
  const double h = R(1, 9) * 100;
  // h=100 leaves b=100 and an answer of 0.
  const double b = R(100, h);
  return make({h, b, h - b}, {MINUS});
}

Question Arithmetic::fun26() {
  if (toss()) {
    const double a = D(3), b = D(3);
    const double c = R(100, a + b);
    return make({a, b, c, a + b - c}, {PLUS, MINUS});
  }
  const double a = D(3);
  const double b = R(100, a);
  const double c = D(3);
  return make({a, b, c, a - b + c}, {MINUS, PLUS});
}

// ---- multiplication and division ----

Question Arithmetic::fun3(int max, int min) {
  const double a = R(min, max);
  const double b = R(min, max);
  return make({a, b, a * b}, {TIMES});
}

Question Arithmetic::fun4(int max, int min) {
  if (max < 1)
    throw std::invalid_argument("Arithmetic::fun4: the largest number must be at least 1, got " +
                                std::to_string(max) + " (a divisor of 0 would be drawn again forever)");
  // Only a zero divisor is drawn again; a zero first factor stays and gives a question such as
  // 0÷5=0.
  Question product = fun3(max, min);
  while (product[1] == 0) product = fun3(max, min);
  return readBackwards(product);
}

Question Arithmetic::fun11(unsigned digit1, unsigned digit2) {
  // 0 digits give a divisor of 0; beyond 15 digits the numbers are no longer exact integers.
  if (digit1 < 1 || digit1 > 15 || digit2 < 1 || digit2 > 15)
    throw std::invalid_argument("Arithmetic::fun11: digit counts must be 1 to 15, got " +
                                std::to_string(digit1) + " and " + std::to_string(digit2));
  double a, b, r;
  do {
    a = D(digit1);
    b = D(digit2);
    // Puts the larger number first whichever digit count is larger: 5 and 47 become 47÷5, which is
    // 9 remainder 2. Equal numbers leave no remainder and are drawn again.
    if (a < b) std::swap(a, b);
    r = std::fmod(a, b);
  } while (r == 0);
  return make({a, b, std::floor(a / b), r}, {DIVIDE});
}

Question Arithmetic::fun12() {
  double x = R(1, 9) * 10;
  double y = R(0, 99);
  if (toss()) std::swap(x, y);
  return make({x, y, x * y}, {TIMES});
}

Question Arithmetic::fun13() {
  double x = R(1, 9) * 100;
  double y = R(1, 9) * 10;
  if (toss()) std::swap(x, y);
  return make({x, y, x * y}, {TIMES});
}

Question Arithmetic::fun14() {
  const double n = R(1, 9) * 10;
  std::vector<double> divisors;
  // 10 divides n, so there is at least one candidate: n=60 gives 10, 20, 30 and 60.
  for (double d = 10; d <= n; d += 10)
    if (divides(d, n)) divisors.push_back(d);
  const double d = pick(divisors);
  return make({n, d, n / d}, {DIVIDE});
}

Question Arithmetic::fun15() {
  // The common factor 10 cancels, so the quotient stays: 56÷7 and 560÷70 are both 8.
  const Question q = fun4(9, 1);
  return make({q[0] * 10, q[1] * 10, q[2]}, {DIVIDE});
}

Question Arithmetic::fun16() {
  const double n = R(10, 99);
  std::vector<double> divisors;
  // 1 divides n, so the list is not empty. n=84 gives 1, 2, 3, 4, 6 and 7; picking 6 makes
  // 840÷60=14.
  for (double d = 1; d <= 9; ++d)
    if (divides(d, n)) divisors.push_back(d);
  const double d = pick(divisors);
  return make({n * 10, d * 10, n / d}, {DIVIDE});
}

Question Arithmetic::fun21(int n) {
  if (n < 1)
    throw std::invalid_argument("Arithmetic::fun21: the largest dividend must be at least 1, got " +
                                std::to_string(n));
  const double m = R(1, n);
  std::vector<double> pairs;
  for (double i = 1; i <= std::min(m, 9.0); ++i) {
    if (divides(i, m)) {
      pairs.push_back(i);
      pairs.push_back(m / i);
    }
  }
  // Divisor and quotient sit side by side, so an even index has its partner after it and an odd
  // one before it. For m=12 the list is 1,12,2,6,3,4,4,3,6,2; k=3 picks divisor 6 and finds
  // quotient 2 at index 2.
  const auto k = static_cast<size_t>(R(0, static_cast<double>(pairs.size()) - 1));
  const double d = pairs.at(k);
  const double q = pairs.at(k % 2 == 0 ? k + 1 : k - 1);
  return make({m, d, q}, {DIVIDE});
}

Question Arithmetic::fun22(std::string_view type) {
  const Question base = type == "cheng" ? fun3(9, 1) : fun4(9, 1);
  const double x = base[0], y = base[1], v = base[2];
  const bool baseFirst = R(0, 1) == 0;
  const bool plus = R(0, 1) == 0;
  const std::string& other = plus ? PLUS : MINUS;
  if (baseFirst) {
    // Adding stops at 100 and subtracting stops at 0: v=56 allows c in 0..44 or 0..56.
    const double c = plus ? R(0, 100 - v) : R(0, v);
    return make({x, y, c, plus ? v + c : v - c}, {base.operator_[0], other});
  }
  // With c in front, subtracting needs c to be at least v: v=56 draws c from 56..156, for an
  // answer in 0..100.
  const double c = plus ? R(0, 100 - v) : R(v, 100 + v);
  return make({c, x, y, plus ? c + v : c - v}, {other, base.operator_[0]});
}

Question Arithmetic::fun27(unsigned a, unsigned b) {
  double x = D(a);
  double y = D(b);
  if (toss()) std::swap(x, y);
  return make({x, y, x * y}, {TIMES});
}

Question Arithmetic::fun28() {
  double x = D(1);
  double y = R(1, 9) * 100 + D(1);
  if (toss()) std::swap(x, y);
  return make({x, y, x * y}, {TIMES});
}

namespace {

// Quotients counted up from `from` whose product with d lies in [lo, hi].
std::vector<double> quotientsWithin(double d, double from, double lo, double hi) {
  // For d=7, from=2 and limits 10..99 this collects 2..14, whose products run from 14 to 98.
  std::vector<double> qs;
  // The bound on q ends the loop even for d = 0, where the product would not grow past hi.
  for (double q = from; q <= hi; ++q) {
    if (d * q > hi) break;
    if (d * q >= lo) qs.push_back(q);
  }
  return qs;
}

}  // namespace

Question Arithmetic::fun29() {
  const double d = D(1);
  const double q = pick(quotientsWithin(d, 2, 10, 99));
  return make({d * q, d, q}, {DIVIDE});
}

Question Arithmetic::fun30() {
  const double d = D(1);
  // For d=7 the quotients are 15..142, as 12..14 give products below 100.
  const double q = pick(quotientsWithin(d, 12, 100, 999));
  return make({d * q, d, q}, {DIVIDE});
}

Question Arithmetic::fun31() {
  const double a = D(2), b = D(1), c = D(1);
  return make({a, b, c, a * b * c}, {TIMES, TIMES});
}

Question Arithmetic::fun32() {
  // The product of each pair divides 100, so whole hundreds divide exactly in either order:
  // 700÷4÷5 and 700÷5÷4 are both 35.
  static const std::vector<std::vector<double>> kPairs = {{2, 2}, {2, 5}, {4, 5}, {5, 5}};
  // A copy, so that reordering the pair leaves the shared table as it is.
  std::vector<double> pair = kPairs.at(static_cast<size_t>(R(0, 3)));
  Util::randomArray(pair);
  const double n = R(1, 9) * 100;
  return make({n, pair[0], pair[1], n / pair[0] / pair[1]}, {DIVIDE, DIVIDE});
}

Question Arithmetic::fun33() {
  static const std::vector<double> kDivisors = {2, 3, 4, 5, 6, 9};
  const double d = kDivisors.at(static_cast<size_t>(R(0, 5)));
  double n = 0;
  if (d == 2) {
    n = R(1, 9) * 100 + 2 * R(1, 4);
  } else if (d == 3) {
    // t is the digit sum, a multiple of 3 split between hundreds and units: t=6 with h=4 gives
    // 402, and 402÷3=134.
    const double t = 3 * R(1, 3);
    const double h = R(1, t - 1);
    n = 100 * h + (t - h);
  } else if (d == 4) {
    // 100 is a multiple of 4, so the units digit alone decides: 4 or 8, as in 708÷4=177.
    n = R(1, 9) * 100 + 4 * R(1, 2);
  } else if (d == 5) {
    n = R(1, 9) * 100 + 5;
  } else if (d == 6) {
    // Hundreds digits that make the digit sum a multiple of 3 with the even units digit u.
    const double u = 2 * R(1, 4);
    const std::vector<double> hundreds = (u == 2 || u == 8) ? std::vector<double>{1, 4, 7}
                                         : u == 4           ? std::vector<double>{2, 5, 8}
                                                            : std::vector<double>{3, 6, 9};
    // u=4 with h=5 gives 504, and 504÷6=84.
    const double h = hundreds.at(static_cast<size_t>(R(0, 2)));
    n = 100 * h + u;
  } else {
    const double h = R(1, 9);
    // The digit sum is 9, which makes n a multiple of 9; h=9 gives 900 with a units digit of 0.
    n = 100 * h + (9 - h);
  }
  return make({n, d, n / d}, {DIVIDE});
}

Question Arithmetic::fun34() {
  const double a = R(10, 19), b = R(1, 5);
  return make({a * b, a, b}, {DIVIDE});
}

Question Arithmetic::fun35() {
  const double a = R(10, 99), b = R(1, 9);
  return make({a * b, a, b}, {DIVIDE});
}

Question Arithmetic::fun37() {
  const double a = R(100, 999);
  const double b = R(1, 9) * 10;
  // A zero remainder is still stored, as in 360÷40 with 9 and 0, so the question keeps its four
  // numbers.
  return make({a, b, std::floor(a / b), std::fmod(a, b)}, {DIVIDE});
}

// ---- decimals ----

Question Arithmetic::fun17() {
  const double a = oneDecimalNotWhole();
  double b = R(1, 9);
  if (toss()) b = rounded(b / 10, 1);
  // One decimal times at most one decimal needs no more than two: 2.3×0.4=0.92.
  return make({a, b, rounded(a * b, 2)}, {TIMES});
}

Question Arithmetic::fun18() { return readBackwards(fun17()); }

Question Arithmetic::fun19() {
  const double a = oneDecimalNotWhole();
  const double b = toss() ? R(1, 9) * 10 : R(1, 9) * 100;
  // A multiple of 10 removes the single decimal, so the exact product is whole: 2.3×30=69.
  return make({a, b, Util::roundHalfUp(a * b)}, {TIMES});
}

Question Arithmetic::fun20() {
  const bool plusFirst = toss();
  const Question base = plusFirst ? fun1(9, 0, false, true) : fun2(9, 0, true);
  const std::string& g1 = plusFirst ? PLUS : MINUS;
  const std::string& g2 = toss() ? (plusFirst ? MINUS : PLUS) : TIMES;
  const double a = base[0], b = base[1], s = base[2];
  double c, r;
  if (g2 == TIMES) {
    // c stays below 1 and a difference has a >= b, so a - b×c cannot go negative: 7.4-3.5×0.6=5.3.
    c = cut(random01() * 0.8 + 0.1, 1);
    r = plusFirst ? rounded(a + b * c, 2) : rounded(a - b * c, 2);
  } else if (g2 == PLUS) {
    c = cut(random01() * 10, 1);
    r = rounded(s + c, 1);
  } else {
    // Scaling the draw by the sum keeps c from exceeding it, so the answer stays at 0 or above.
    c = cut(random01() * s, 1);
    r = rounded(s - c, 1);
  }
  return make({a, b, c, r}, {g1, g2});
}

Question Arithmetic::fun36() {
  // As p÷b=a, the whole expression equals c×a: 1.5×0.92÷0.4 is 1.5×2.3=3.45.
  const Question base = fun18();
  const double p = base[0], b = base[1], a = base[2];
  const double whole = R(1, 9);
  const double c = rounded(whole + R(1, 9) / 10, 1);
  return make({c, p, b, rounded(c * a, 2)}, {TIMES, DIVIDE});
}
