#pragma once
// The four-option questions of the generated courses 46 to 98: one method per course draws one
// question from the arithmetic or mixed-formula generators and makes it a choice array.
//
// Rules:
//  - The options are the answer A and A+k or A-k for k = 1, 2, 3 (A-k only when it is 0 or more),
//    so they are pairwise different, exactly one is right, and none is negative.
//  - The four are shuffled; a decimal answer's options are rounded half up to its decimals.
//  - A division with a remainder shows "quotient······remainder"; the right option carries the
//    true remainder, the others a fresh one from 1 to 9.
#include <array>
#include <functional>
#include <optional>
#include <string>

struct Question;

// One question as shown: element 0, the options 1 to 4 and the answer 5 of the choice array.
struct ChoiceArray {
  std::string question;              // ends in "=?"
  std::array<std::string, 4> options;
  std::string answer;
  double answerValue = 0;            // the answer (the quotient with a remainder)
  std::optional<int> yushu;          // the remainder of a division, if shown
};

class TopicCreator {
 public:
  static constexpr unsigned kFirstCourse = 46;
  static constexpr unsigned kLastCourse = 98;
  static inline const std::string kRemainderSeparator = "\u00B7\u00B7\u00B7\u00B7\u00B7\u00B7";

  using Method = ChoiceArray (TopicCreator::*)();
  // The method of a course ("fun" + the course number), or none outside 46 to 98.
  static Method method(unsigned course);

  ChoiceArray fun46(); ChoiceArray fun47(); ChoiceArray fun48(); ChoiceArray fun49();
  ChoiceArray fun50(); ChoiceArray fun51(); ChoiceArray fun52(); ChoiceArray fun53();
  ChoiceArray fun54(); ChoiceArray fun55(); ChoiceArray fun56(); ChoiceArray fun57();
  ChoiceArray fun58(); ChoiceArray fun59(); ChoiceArray fun60(); ChoiceArray fun61();
  ChoiceArray fun62(); ChoiceArray fun63(); ChoiceArray fun64(); ChoiceArray fun65();
  ChoiceArray fun66(); ChoiceArray fun67(); ChoiceArray fun68(); ChoiceArray fun69();
  ChoiceArray fun70(); ChoiceArray fun71(); ChoiceArray fun72(); ChoiceArray fun73();
  ChoiceArray fun74(); ChoiceArray fun75(); ChoiceArray fun76(); ChoiceArray fun77();
  ChoiceArray fun78(); ChoiceArray fun79(); ChoiceArray fun80(); ChoiceArray fun81();
  ChoiceArray fun82(); ChoiceArray fun83(); ChoiceArray fun84(); ChoiceArray fun85();
  ChoiceArray fun86(); ChoiceArray fun87(); ChoiceArray fun88(); ChoiceArray fun89();
  ChoiceArray fun90(); ChoiceArray fun91(); ChoiceArray fun92(); ChoiceArray fun93();
  ChoiceArray fun94(); ChoiceArray fun95(); ChoiceArray fun96(); ChoiceArray fun97();
  ChoiceArray fun98();

  // Makes the options of _ary (question text and answer set) and returns the finished array.
  ChoiceArray create();

 private:
  ChoiceArray fromQuestion(const Question& q, bool showRemainder);
  ChoiceArray fromFormula(double maxNum, bool plus, bool minus, bool brackets, double low, double high, int steps);
  static bool half();

  ChoiceArray _ary;
};
