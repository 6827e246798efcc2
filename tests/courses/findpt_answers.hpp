#pragma once
// How a child answers the number-finding and scene-series practices: the button to tap for a
// right (or a wrong) answer, read off the screen as it stands. The number practices are read from
// the prompt on screen, the number in digits; the others from the answer names in the art.
#include <cctype>
#include <string>

#include "com/module/durudo/courses/common/FindNumberPractice.hpp"
#include "com/module/durudo/courses/common/PromptScenePractice.hpp"
#include "courses/choice_answers.hpp"

namespace findpttest {

using choicetest::ifReachable;
using choicetest::Oracle;
using choicetest::Target;
using countingtest::named;

// The number the prompt on screen asks, or 0.
inline int askedNumber(const std::shared_ptr<rt::MovieClip>& ui) {
  auto tip = named<rt::TextField>(ui, "tip_txt");
  if (!tip) return 0;
  const std::string& t = tip->text();
  const auto at = t.find_first_of("0123456789");
  return at == std::string::npos ? 0 : std::stoi(t.substr(at));
}

// The asked number's button; for a wrong answer the button of another number on screen.
inline Oracle numbers() {
  return [](const std::shared_ptr<rt::MovieClip>& ui, bool right) -> Target {
    const int n = askedNumber(ui);
    if (n == 0) return nullptr;
    if (right) return ifReachable(named(ui, "btn" + std::to_string(n)), ui);
    for (int m = 1; m <= 20; ++m)
      if (m != n)
        if (auto t = ifReachable(named(ui, "btn" + std::to_string(m)), ui)) return t;
    return nullptr;
  };
}

inline Oracle answerNames(std::string wrongName) {
  return [wrongName](const std::shared_ptr<rt::MovieClip>& ui, bool right) {
    return ifReachable(named(ui, right ? "rightBtn" : wrongName), ui);
  };
}

// The oracle of whichever of these practices `p` is; empty for any other.
inline Oracle oracleOf(const std::shared_ptr<AbstractPractice>& p) {
  using choicetest::is;
  if (is<courses::FindNumberPractice>(p) || is<courses::SceneNumberPractice>(p)) return numbers();
  if (is<AbstractPT9>(p)) return answerNames("wrongBtn1");
  if (is<AbstractPT7>(p) || is<AbstractPT11>(p) || is<AbstractPT15>(p)) return answerNames("wrongBtn");
  return nullptr;
}

}  // namespace findpttest
