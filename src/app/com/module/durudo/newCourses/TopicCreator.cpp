/*
 * Turns a course number into a four-option question. Each fun method picks a generator and hands
 * its draw to fromQuestion or fromFormula, which refill _ary with the question text and the answer
 * value. Both end in create, which builds, shuffles and formats the options. _ary is scratch state
 * overwritten by each draw, while callers get their own copy. method gives the member pointer for
 * a course, to be called on a TopicCreator instance.
 */
#include "com/module/durudo/newCourses/TopicCreator.hpp"

#include <vector>

#include "com/utility/Arithmetic.hpp"
#include "com/utility/MixedFormula.hpp"
#include "com/utility/Question.hpp"
#include "com/utility/Util.hpp"
#include "rt/core/number_text.hpp"

namespace {

// A quotient of 7 and a remainder of 2 give "7······2".
std::string withRemainder(double quotient, int remainder) {
  return rt::numberText(quotient) + TopicCreator::kRemainderSeparator + std::to_string(remainder);
}

// Digits after the decimal point in the number's text form.
unsigned decimals(const std::string& text) {
  // "3.25" has its dot at index 1, so 4 - 1 - 1 = 2 decimals; "7" has no dot and gives 0.
  const auto dot = text.find('.');
  return dot == std::string::npos ? 0 : static_cast<unsigned>(text.size() - dot - 1);
}

}  // namespace

bool TopicCreator::half() { return Util::getRandom(1) == 1; }

// Needs a freshly filled _ary: "=?" is appended to the question in place, so a second call on the
// same content would append it twice.
ChoiceArray TopicCreator::create() {
  const double a = _ary.answerValue;
  std::vector<double> options{a};
  // Each distance k is used once, so the options differ whichever way they go. For an answer of 2,
  // k = 1 gives 1 or 3, k = 2 gives 0 or 4, and k = 3 can only give 5, because 2 - 3 is below 0.
  for (int k = 1; k <= 3; ++k) options.push_back(half() || a - k < 0 ? a + k : a - k);
  Util::randomArray(options);
  _ary.question += "=?";
  if (_ary.yushu) {
    for (std::size_t k = 0; k < 4; ++k) {
      // After the shuffle the right option is known only by its value. The exact comparison works
      // because a was copied in unchanged and the others lie at least 1 away. A wrong option may
      // draw the true remainder by chance, but its quotient still differs. For 17 divided by 5 the
      // right text is "3······2" and a wrong one could be "4······7".
      const int r = options[k] == a ? *_ary.yushu : static_cast<int>(Util::getRandom(9, 1));
      _ary.options[k] = withRemainder(options[k], r);
    }
    _ary.answer = withRemainder(a, *_ary.yushu);
  } else {
    _ary.answer = rt::numberText(a);
    // The offsets are whole numbers, so the options need as many decimals as the answer. Rounding
    // to that width drops the stray binary digits that adding or subtracting k can leave. An
    // answer of 2.35 gives w = 2; a whole answer gives w = 0 and its options are written as they
    // are.
    const unsigned w = decimals(_ary.answer);
    for (std::size_t k = 0; k < 4; ++k) {
      _ary.options[k] = rt::numberText(w > 0 ? Util::getNum(options[k], w, true) : options[k]);
    }
  }
  return _ary;
}

// Clearing _ary first matters: a remainder left from an earlier division would send create down
// the remainder branch. With showRemainder false, yushu stays empty and the options are built from
// q.result() alone.
ChoiceArray TopicCreator::fromQuestion(const Question& q, bool showRemainder) {
  _ary = {};
  _ary.question = q.expressionText();
  _ary.answerValue = q.result();
  if (showRemainder && q.hasRemainder()) _ary.yushu = static_cast<int>(q.remainder());
  return create();
}

// Draws a value from low to high (getRandom takes the upper bound first) and gives it to
// MixedFormula with the step count. The operators, limit and brackets are set on the class, not
// the object, so they must be set before each formula is built.
ChoiceArray TopicCreator::fromFormula(double maxNum, bool plus, bool minus, bool brackets, double low, double high,
                                      int steps) {
  std::vector<std::string> jj;
  if (plus) jj.push_back(MixedFormula::POER_PLUS);
  if (minus) jj.push_back(MixedFormula::POER_MINUS);
  MixedFormula::setOption(maxNum, jj, {}, brackets);
  MixedFormula formula(Util::getRandom(high, low), steps);
  _ary = {};
  _ary.question = formula.getFormula();
  _ary.answerValue = formula.answer();
  return create();
}

using A = Arithmetic;
// One method per course from here on. The remainder is requested only in 78, 79, 91, 92 and 93;
// the others pass false and show plain answers.
ChoiceArray TopicCreator::fun46() { return fromQuestion(A::fun6(), false); }
ChoiceArray TopicCreator::fun47() { return fromQuestion(A::fun8(), false); }
ChoiceArray TopicCreator::fun48() { return fromFormula(20, true, false, false, 9, 20, 2); }
ChoiceArray TopicCreator::fun49() { return fromFormula(20, false, true, false, 0, 20, 2); }
ChoiceArray TopicCreator::fun50() { return fromFormula(20, true, true, false, 0, 20, 2); }
ChoiceArray TopicCreator::fun51() { return fromFormula(100, true, false, false, 30, 100, 1); }
ChoiceArray TopicCreator::fun52() { return fromFormula(100, false, true, false, 0, 100, 1); }
ChoiceArray TopicCreator::fun53() { return fromFormula(100, true, false, false, 30, 100, 2); }
ChoiceArray TopicCreator::fun54() { return fromFormula(100, false, true, false, 0, 100, 2); }
ChoiceArray TopicCreator::fun55() { return fromFormula(100, true, true, false, 0, 100, 2); }
ChoiceArray TopicCreator::fun56() { return fromQuestion(A::fun3(6, 1), false); }
ChoiceArray TopicCreator::fun57() { return fromQuestion(A::fun3(9, 1), false); }
ChoiceArray TopicCreator::fun58() { return fromFormula(20, true, true, true, 0, 20, 2); }
ChoiceArray TopicCreator::fun59() { return fromQuestion(A::fun4(6, 1), false); }
ChoiceArray TopicCreator::fun60() { return fromQuestion(A::fun4(9, 1), false); }
ChoiceArray TopicCreator::fun61() { return fromQuestion(A::fun9("b"), false); }
ChoiceArray TopicCreator::fun62() { return fromQuestion(A::fun10("b"), false); }
ChoiceArray TopicCreator::fun63() { return fromQuestion(A::fun9("q"), false); }
ChoiceArray TopicCreator::fun64() { return fromQuestion(A::fun10("q"), false); }
ChoiceArray TopicCreator::fun65() { return fromQuestion(A::fun22("cheng"), false); }
ChoiceArray TopicCreator::fun66() { return fromQuestion(A::fun22("chu"), false); }
ChoiceArray TopicCreator::fun67() { return fromQuestion(A::fun23("jia"), false); }
ChoiceArray TopicCreator::fun68() { return fromQuestion(A::fun23("jian"), false); }
ChoiceArray TopicCreator::fun69() { return fromQuestion(A::fun24(), false); }
ChoiceArray TopicCreator::fun70() { return fromQuestion(A::fun1(999, 100), false); }
ChoiceArray TopicCreator::fun71() { return fromQuestion(A::fun2(999, 100), false); }
ChoiceArray TopicCreator::fun72() { return fromQuestion(A::fun25(), false); }
ChoiceArray TopicCreator::fun73() { return fromQuestion(A::fun26(), false); }
ChoiceArray TopicCreator::fun74() { return fromQuestion(A::fun27(1, 2), false); }
ChoiceArray TopicCreator::fun75() { return fromQuestion(A::fun28(), false); }
ChoiceArray TopicCreator::fun76() { return fromQuestion(A::fun27(1, 3), false); }
ChoiceArray TopicCreator::fun77() { return fromQuestion(A::fun29(), false); }
ChoiceArray TopicCreator::fun78() { return fromQuestion(A::fun11(2, 1), true); }
// A toss picks between two kinds of question. Only the fun11 branch asks for a remainder; the
// other shows plain numbers.
ChoiceArray TopicCreator::fun79() { return half() ? fromQuestion(A::fun11(3, 1), true) : fromQuestion(A::fun30(), false); }
ChoiceArray TopicCreator::fun80() { return fromQuestion(A::fun12(), false); }
ChoiceArray TopicCreator::fun81() { return fromQuestion(A::fun27(2, 2), false); }
ChoiceArray TopicCreator::fun82() { return fromQuestion(A::fun13(), false); }
ChoiceArray TopicCreator::fun83() { return fromQuestion(A::fun31(), false); }
ChoiceArray TopicCreator::fun84() { return fromQuestion(A::fun32(), false); }
ChoiceArray TopicCreator::fun85() { return fromQuestion(A::fun33(), false); }
ChoiceArray TopicCreator::fun86() { return fromQuestion(A::fun1(10000, 100, true), false); }
ChoiceArray TopicCreator::fun87() { return fromQuestion(A::fun2(10000, 100), false); }
ChoiceArray TopicCreator::fun88() { return fromQuestion(A::fun27(3, 2), false); }
ChoiceArray TopicCreator::fun89() { return fromQuestion(A::fun14(), false); }
ChoiceArray TopicCreator::fun90() { return fromQuestion(A::fun15(), false); }
ChoiceArray TopicCreator::fun91() {
  // A remainder of 0 is not shown: the options are plain quotients then.
  const Question q = A::fun37();
  // The question is held in q because another call to fun37 could draw a different one, and its
  // text, result and remainder must belong together. With 25 divided by 6 the right option reads
  // "4······1"; with 24 divided by 6 it is just "4".
  return fromQuestion(q, q.hasRemainder() && q.remainder() != 0);
}
ChoiceArray TopicCreator::fun92() { return half() ? fromQuestion(A::fun11(2, 2), true) : fromQuestion(A::fun34(), false); }
ChoiceArray TopicCreator::fun93() { return half() ? fromQuestion(A::fun11(3, 2), true) : fromQuestion(A::fun35(), false); }
ChoiceArray TopicCreator::fun94() { return fromQuestion(A::fun17(), false); }
ChoiceArray TopicCreator::fun95() { return fromQuestion(A::fun19(), false); }
ChoiceArray TopicCreator::fun96() { return fromQuestion(A::fun18(), false); }
ChoiceArray TopicCreator::fun97() { return fromQuestion(A::fun20(), false); }
ChoiceArray TopicCreator::fun98() { return fromQuestion(A::fun36(), false); }

TopicCreator::Method TopicCreator::method(unsigned course) {
  // The position decides the course: entry 0 is fun46, so course 50 reads entry 4, fun50. The
  // entries must stay in order without gaps, and the table must grow together with kLastCourse.
  static constexpr Method kMethods[] = {
      &TopicCreator::fun46, &TopicCreator::fun47, &TopicCreator::fun48, &TopicCreator::fun49, &TopicCreator::fun50,
      &TopicCreator::fun51, &TopicCreator::fun52, &TopicCreator::fun53, &TopicCreator::fun54, &TopicCreator::fun55,
      &TopicCreator::fun56, &TopicCreator::fun57, &TopicCreator::fun58, &TopicCreator::fun59, &TopicCreator::fun60,
      &TopicCreator::fun61, &TopicCreator::fun62, &TopicCreator::fun63, &TopicCreator::fun64, &TopicCreator::fun65,
      &TopicCreator::fun66, &TopicCreator::fun67, &TopicCreator::fun68, &TopicCreator::fun69, &TopicCreator::fun70,
      &TopicCreator::fun71, &TopicCreator::fun72, &TopicCreator::fun73, &TopicCreator::fun74, &TopicCreator::fun75,
      &TopicCreator::fun76, &TopicCreator::fun77, &TopicCreator::fun78, &TopicCreator::fun79, &TopicCreator::fun80,
      &TopicCreator::fun81, &TopicCreator::fun82, &TopicCreator::fun83, &TopicCreator::fun84, &TopicCreator::fun85,
      &TopicCreator::fun86, &TopicCreator::fun87, &TopicCreator::fun88, &TopicCreator::fun89, &TopicCreator::fun90,
      &TopicCreator::fun91, &TopicCreator::fun92, &TopicCreator::fun93, &TopicCreator::fun94, &TopicCreator::fun95,
      &TopicCreator::fun96, &TopicCreator::fun97, &TopicCreator::fun98};
  // The range is tested before the subtraction because course is unsigned: 45 - 46 would wrap to a
  // huge index. Callers must check for nullptr before calling through the result.
  if (course < kFirstCourse || course > kLastCourse) return nullptr;
  return kMethods[course - kFirstCourse];
}
