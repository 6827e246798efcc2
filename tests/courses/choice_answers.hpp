#pragma once
// How a child answers the scene-choice and prompt-pair practices of courses 4 to 13: for each, the
// element to tap for a right (or a wrong) answer, read off the screen as it stands, or none while
// the screen offers no answer yet (the board still drawing, the food still dropping, the light
// still moving, the moles still coming up).
#include <functional>
#include <memory>
#include <string>

#include "com/module/durudo/courses/course11/Course.hpp"
#include "com/module/durudo/courses/course12/Course.hpp"
#include "com/module/durudo/courses/course13/Course.hpp"
#include "com/module/durudo/courses/course4/Course.hpp"
#include "com/module/durudo/courses/course5/Course.hpp"
#include "com/module/durudo/courses/course6/Course.hpp"
#include "com/module/durudo/courses/course7/Course.hpp"
#include "com/module/durudo/courses/course8/Course.hpp"
#include "com/module/durudo/courses/course9/Course.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT1.hpp"
#include "courses/btnpt_answers.hpp"
#include "courses/counting_answers.hpp"
#include "rt/display/text_field.hpp"

namespace choicetest {

using countingtest::frameOf;
using countingtest::named;
using Target = std::shared_ptr<rt::DisplayObject>;
// The element that answers right (`right`) or wrong, or none yet.
using Oracle = std::function<Target(const std::shared_ptr<rt::MovieClip>& ui, bool right)>;

// An element a tap can reach: it and every container up to the art take the pointer.
inline bool reachable(const Target& t, const std::shared_ptr<rt::MovieClip>& ui) {
  auto io = std::dynamic_pointer_cast<rt::InteractiveObject>(t);
  if (!io || !io->mouseEnabled()) return false;
  for (auto* c = t->parent(); c; c = c->parent()) {
    if (!c->mouseChildren()) return false;
    if (c == ui.get()) return true;
  }
  return false;
}
inline Target ifReachable(const Target& t, const std::shared_ptr<rt::MovieClip>& ui) {
  return reachable(t, ui) ? t : nullptr;
}

// The answer key lies in the art: `rightBtn` answers, a `wrongBtn` does not.
inline Oracle scene() {
  return [](const std::shared_ptr<rt::MovieClip>& ui, bool right) {
    return ifReachable(named(ui, right ? "rightBtn" : "wrongBtn"), ui);
  };
}

// The prompt on screen asks the first of the pair when it holds `firstWord`.
inline bool asksFirst(const std::shared_ptr<rt::MovieClip>& ui, const std::string& firstWord) {
  auto tip = named<rt::TextField>(ui, "tip_txt");
  return tip && tip->text().find(firstWord) != std::string::npos;
}
inline Oracle pair(std::string firstWord, std::string first, std::string second) {
  return [=](const std::shared_ptr<rt::MovieClip>& ui, bool right) {
    const bool first_ = asksFirst(ui, firstWord) == right;
    return ifReachable(named(ui, first_ ? first : second), ui);
  };
}

// The mole game: the mole that is up in the row asked for (front: holes 1 to 3).
inline Target mole(const std::shared_ptr<rt::MovieClip>& ui, bool front) {
  for (int h = front ? 1 : 4; h <= (front ? 3 : 6); ++h) {
    auto hole = named<rt::MovieClip>(ui, "mc" + std::to_string(h));
    if (hole && hole->currentFrame() > 1)
      if (auto btn = ifReachable(named(hole, "btn"), ui)) return btn;
  }
  return nullptr;
}
inline Oracle moles() {
  return [](const std::shared_ptr<rt::MovieClip>& ui, bool right) { return mole(ui, asksFirst(ui, "前面") == right); };
}

template <class T>
bool is(const std::shared_ptr<AbstractPractice>& p) {
  return std::dynamic_pointer_cast<T>(p) != nullptr;
}

// The oracle of whichever of these practices `p` is; empty for any other.
inline Oracle oracleOf(const std::shared_ptr<AbstractPractice>& p) {
  if (is<course5::PracticeBUI>(p) || is<course5::PracticeCUI>(p)) return pair("许多", "btn1", "btn2");
  if (is<course9::PracticeBUI>(p)) return pair("白天", "bai_btn", "hei_btn");
  if (is<course11::PracticeAUI>(p)) return pair("树上", "shang_btn", "xia_btn");
  if (is<course11::PracticeBUI>(p)) return pair("楼上", "shang_btn", "xia_btn");
  if (is<course11::PracticeCUI>(p)) return pair("桥上", "shang_btn", "xia_btn");
  if (is<course12::PracticeCUI>(p)) return moles();
  if (is<courses::ChoicePractice>(p) || is<AbstractPT1>(p)) return scene();
  if (auto buttons = btnpttest::oracleOf(p)) return [buttons](const std::shared_ptr<rt::MovieClip>& ui, bool right) { return ifReachable(buttons(ui, right), ui); };
  return nullptr;
}

}  // namespace choicetest
