#pragma once
// How a child answers the picture-choice, spoken-number and two-prompt practices of courses 14,
// 15, 16, 20, 21, 22, 23 and 28: the element to tap for a right (or a wrong) answer, read off the
// screen as it stands (the prompt text, the nests' animals), never off the practice's state.
#include <cctype>
#include <string>

#include "com/module/durudo/courses/course14/Course.hpp"
#include "com/module/durudo/courses/course15/Course.hpp"
#include "com/module/durudo/courses/course16/Course.hpp"
#include "com/module/durudo/courses/course20/Course.hpp"
#include "com/module/durudo/courses/course21/Course.hpp"
#include "com/module/durudo/courses/course22/Course.hpp"
#include "com/module/durudo/courses/course23/Course.hpp"
#include "com/module/durudo/courses/course28/Course.hpp"
#include "courses/choice_answers.hpp"

namespace picpttest {

using choicetest::ifReachable;
using choicetest::Oracle;
using choicetest::Target;
using countingtest::named;

inline std::string tipOf(const std::shared_ptr<rt::MovieClip>& ui) {
  auto tip = named<rt::TextField>(ui, "tip_txt");
  return tip ? tip->text() : std::string();
}

// The number the prompt on screen asks about (its first digits), 0 when it shows none.
inline int askedNumber(const std::shared_ptr<rt::MovieClip>& ui) {
  const std::string t = tipOf(ui);
  const auto from = t.find_first_of("0123456789");
  if (from == std::string::npos) return 0;
  return std::stoi(t.substr(from));
}

// The two-prompt practices: `btn1` answers the prompt holding `firstWord`, `btn2` the other.
inline Oracle byWord(std::string firstWord) {
  return [=](const std::shared_ptr<rt::MovieClip>& ui, bool right) {
    const bool first = (tipOf(ui).find(firstWord) != std::string::npos) == right;
    return ifReachable(named(ui, first ? "btn1" : "btn2"), ui);
  };
}

// A button "btn<n>" for the number asked; a wrong answer takes the next number of the range.
inline Oracle byNumber(int first, int last) {
  return [=](const std::shared_ptr<rt::MovieClip>& ui, bool right) -> Target {
    const int n = askedNumber(ui);
    if (n < first || n > last) return nullptr;
    const int pick = right ? n : (n - first + 1) % (last - first + 1) + first;
    return ifReachable(named(ui, "btn" + std::to_string(pick)), ui);
  };
}

// 15 A: the card showing the animal of the nest asked; a wrong answer any other card.
inline Oracle nests() {
  return [](const std::shared_ptr<rt::MovieClip>& ui, bool right) -> Target {
    auto nest = named<rt::MovieClip>(ui, "t" + std::to_string(askedNumber(ui)));
    if (!nest) return nullptr;
    for (int k = 1; k <= 3; ++k) {
      auto card = named<rt::MovieClip>(ui, "mc" + std::to_string(k));
      if (card && (card->currentFrame() == nest->currentFrame()) == right)
        return ifReachable(named(card, "btn"), ui);
    }
    return nullptr;
  };
}

// The oracle of whichever of these practices `p` is; empty for any other.
inline Oracle oracleOf(const std::shared_ptr<AbstractPractice>& p) {
  using choicetest::is;
  if (is<course21::PracticeAUI>(p) || is<course21::PracticeBUI>(p) || is<course21::PracticeCUI>(p)) return byWord("多");
  if (is<course28::PracticeAUI>(p) || is<course28::PracticeBUI>(p) || is<course28::PracticeCUI>(p)) return byWord("近");
  if (is<course14::PracticeBUI>(p)) return byNumber(1, 5);
  if (is<course15::PracticeCUI>(p)) return byNumber(6, 10);
  if (is<course15::PracticeAUI>(p)) return nests();
  if (is<course20::PracticeBUI>(p) || is<course22::PracticeBUI>(p) || is<course23::PracticeAUI>(p) ||
      is<course16::PracticeAUI>(p))
    return choicetest::scene();
  return nullptr;
}

}  // namespace picpttest
