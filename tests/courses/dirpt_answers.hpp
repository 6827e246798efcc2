#pragma once
// How a child answers the practices of courses 17, 18 B, 27, 37, 44 A and 45 B/C: the element to
// tap for a right (or a wrong) answer, read off the screen as it stands (the prompt on screen and
// the answer buttons the art shows).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/module/durudo/courses/course17/Course.hpp"
#include "com/module/durudo/courses/course18/Course.hpp"
#include "com/module/durudo/courses/course27/Course.hpp"
#include "com/module/durudo/courses/course37/Course.hpp"
#include "com/module/durudo/courses/course44/Course.hpp"
#include "com/module/durudo/courses/course45/Course.hpp"
#include "courses/choice_answers.hpp"

namespace dirpttest {

using choicetest::ifReachable;
using choicetest::Oracle;
using choicetest::Target;
using countingtest::named;

// The prompt on screen holds `word`.
inline bool asks(const std::shared_ptr<rt::MovieClip>& ui, const std::string& word) {
  auto tip = named<rt::TextField>(ui, "tip_txt");
  return tip && tip->text().find(word) != std::string::npos;
}
// The index of the first of `words` that the prompt on screen holds, or -1.
inline int askedOf(const std::shared_ptr<rt::MovieClip>& ui, const std::vector<std::string>& words) {
  for (std::size_t k = 0; k < words.size(); ++k)
    if (asks(ui, words[k])) return static_cast<int>(k);
  return -1;
}

// Two answer buttons: `first` answers the prompt holding `firstWord`, `second` the other.
inline Oracle pairOf(std::string firstWord, std::string first, std::string second) {
  return [=](const std::shared_ptr<rt::MovieClip>& ui, bool right) {
    return ifReachable(named(ui, asks(ui, firstWord) == right ? first : second), ui);
  };
}
// Buttons by the prompt: `words`[k] asks for `buttons`[k]; a wrong answer takes the next one.
inline Oracle byWords(std::vector<std::string> words, std::vector<std::string> buttons) {
  return [=](const std::shared_ptr<rt::MovieClip>& ui, bool right) -> Target {
    const int k = askedOf(ui, words);
    if (k < 0) return nullptr;
    const auto at = static_cast<std::size_t>(right ? k : (k + 1) % static_cast<int>(buttons.size()));
    return ifReachable(named(ui, buttons[at]), ui);
  };
}

inline const std::vector<std::string> kDirectionButtons = {"bei_btn", "nan_btn", "xi_btn", "dong_btn"};
inline const std::vector<std::string> kRouteButtons = {"btn0", "btn1", "btn2", "btn3"};
// What prompt k of each practice says, in words that tell them apart.
inline const std::vector<std::string> kGemWords = {"南边", "北边", "东边", "西边"};
inline const std::vector<std::string> kPigWords = {"北边", "南边", "西边", "东边"};
inline const std::vector<std::string> kRoomWords = {"地下二层从左边数第三", "地下一层从左边数第二", "地下一层从左边数第四",
                                                    "地下二层从左边数第一"};
inline const std::vector<std::string> kCornerWords = {"不拐弯", "五个弯", "三个弯", "一个弯"};
inline const std::vector<std::string> kLineWords = {"一号", "二号", "三号", "四号"};

template <class T>
bool is(const std::shared_ptr<AbstractPractice>& p) {
  return std::dynamic_pointer_cast<T>(p) != nullptr;
}

// The oracle of whichever of these practices `p` is; empty for any other.
inline Oracle oracleOf(const std::shared_ptr<AbstractPractice>& p) {
  if (is<course37::SetPractice>(p) || is<course44::PracticeAUI>(p)) return choicetest::scene();
  if (is<course17::PracticeAUI>(p) || is<course17::PracticeBUI>(p) || is<course17::PracticeCUI>(p))
    return pairOf("单数", "dan_btn", "shuang_btn");
  if (is<course18::PracticeBUI>(p)) return pairOf("重", "btn1", "btn2");
  if (is<course27::PracticeAUI>(p))
    return [](const std::shared_ptr<rt::MovieClip>& ui, bool right) {
      return ifReachable(named(ui, right ? "rightBtn" : "cell_btn"), ui);
    };
  if (is<course27::PracticeBUI>(p)) return byWords(kPigWords, kDirectionButtons);
  if (is<course27::PracticeCUI>(p)) return byWords(kPigWords, kDirectionButtons);
  if (is<course45::PracticeBUI>(p)) return byWords(kCornerWords, kRouteButtons);
  if (is<course45::PracticeCUI>(p)) return byWords(kLineWords, kRouteButtons);
  return nullptr;
}

}  // namespace dirpttest
