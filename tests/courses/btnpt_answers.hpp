#pragma once
// How a child answers the button-choice practices: the prompt on screen is one of the practice's
// texts, and that text's index names the button that answers it (two prompts: btn1 or btn2; three
// buttons: btn1 for indexes 0 and 3, btn2, btn3; the grid: "btn" + the index).
#include <functional>
#include <memory>
#include <string>

#include "com/module/durudo/courses/practiceTemplate/AbstractPT10.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT17.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT2.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT3.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT4.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT5.hpp"
#include "courses/counting_answers.hpp"
#include "rt/display/text_field.hpp"

namespace btnpttest {

enum class Family { None, TwoPrompts, ThreeButtons, Grid };

template <class... T>
bool isOneOf(const std::shared_ptr<AbstractPractice>& p) {
  return ((std::dynamic_pointer_cast<T>(p) != nullptr) || ...);
}

inline Family familyOf(const std::shared_ptr<AbstractPractice>& p) {
  if (isOneOf<AbstractPT2, AbstractPT3, AbstractPT4, AbstractPT5>(p)) return Family::TwoPrompts;
  if (isOneOf<AbstractPT10>(p)) return Family::ThreeButtons;
  if (isOneOf<AbstractPT17>(p)) return Family::Grid;
  return Family::None;
}

// The index of the practice's text that `tip_txt` shows (the first of equal ones), or -1.
inline int askedIndex(const std::shared_ptr<AbstractPractice>& p) {
  auto t = std::dynamic_pointer_cast<PracticeTemplate>(p);
  auto tip = countingtest::named<rt::TextField>(p->uiClip(), "tip_txt");
  if (!t || !tip) return -1;
  const auto texts = t->tipTexts();
  for (std::size_t k = 0; k < texts.size(); ++k)
    if (texts[k] == tip->text()) return static_cast<int>(k);
  return -1;
}

// The button that answers text k right, and one that answers it wrong (for the grid another
// asked cell, which counts as wrong like every other button).
inline std::string answerOf(Family f, int k, bool right) {
  switch (f) {
    case Family::TwoPrompts: return (k % 2 == 0) == right ? "btn1" : "btn2";
    case Family::ThreeButtons: {
      static const char* const answer[] = {"btn1", "btn2", "btn3", "btn1"};
      return right ? answer[k] : answer[(k + 1) % 3];
    }
    case Family::Grid: return "btn" + std::to_string(right ? k : (k + 1) % 4);
    case Family::None: break;
  }
  return {};
}

using Target = std::shared_ptr<rt::DisplayObject>;
using Oracle = std::function<Target(const std::shared_ptr<rt::MovieClip>& ui, bool right)>;

// The oracle of a practice on these templates; empty for any other.
inline Oracle oracleOf(const std::shared_ptr<AbstractPractice>& p) {
  const Family f = familyOf(p);
  if (f == Family::None) return nullptr;
  std::weak_ptr<AbstractPractice> weak = p;
  return [f, weak](const std::shared_ptr<rt::MovieClip>& ui, bool right) -> Target {
    auto practice = weak.lock();
    const int k = practice ? askedIndex(practice) : -1;
    if (k < 0) return nullptr;
    return countingtest::named(ui, answerOf(f, k, right));
  };
}

}  // namespace btnpttest
