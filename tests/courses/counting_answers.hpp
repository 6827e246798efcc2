#pragma once
// How a child who can count answers the practices of courses 1 and 2: for each practice, the
// instances to tap for a right answer, read off the screen as it stands.
#include <memory>
#include <string>
#include <vector>

#include "com/module/durudo/courses/course1/Course.hpp"
#include "com/module/durudo/courses/course2/Course.hpp"
#include "rt/display/movie_clip.hpp"

namespace countingtest {

template <class T = rt::DisplayObject>
std::shared_ptr<T> named(const std::shared_ptr<rt::DisplayObjectContainer>& in, const std::string& name) {
  if (!in) return nullptr;
  for (int k = 0; k < in->numChildren(); ++k) {
    auto c = in->getChildAt(k);
    if (c->name() == name)
      if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
    if (auto sub = named<T>(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c), name)) return sub;
  }
  return nullptr;
}
inline int frameOf(const std::shared_ptr<rt::MovieClip>& ui, const std::string& name) {
  auto mc = named<rt::MovieClip>(ui, name);
  return mc ? mc->currentFrame() : 0;
}
// The same taps with the button of `prefix` swapped for the next one of the course's five that
// still takes taps (so the pair or answer is wrong but still judged).
inline std::vector<std::string> otherNumber(const std::shared_ptr<rt::MovieClip>& ui, const std::vector<std::string>& taps,
                                     char prefix, int first) {
  auto out = taps;
  for (auto& t : out) {
    if (t[0] != prefix) continue;
    int n = std::stoi(t.substr(1));
    for (int step = 0; step < 5; ++step) {
      n = (n - first + 1) % 5 + first;
      auto pic = named<rt::InteractiveObject>(ui, std::string(1, prefix) + std::to_string(n));
      auto* card = pic ? pic->parent() : nullptr;
      const bool open = pic && pic->mouseEnabled() && (!card || card->mouseChildren());
      if (open) break;
    }
    t = std::string(1, prefix) + std::to_string(n);
  }
  return out;
}

// Course 1 A shows one effect clip "effect<k>" at a time; its number is the answer.
inline std::vector<std::string> course1A(const std::shared_ptr<rt::MovieClip>& ui) {
  for (int k = 1; k <= 5; ++k)
    if (named(ui, "effect" + std::to_string(k))) return {"s" + std::to_string(k)};
  return {};
}
// Course 2 A: the fish scene's frame is the answer's button.
inline std::vector<std::string> course2A(const std::shared_ptr<rt::MovieClip>& ui) {
  return {"s" + std::to_string(frameOf(ui, "fish"))};
}
// Course 1 C: a number card and a picture card not matched yet, showing the same frame.
inline std::vector<std::string> course1C(const std::shared_ptr<rt::MovieClip>& ui) {
  for (int j = 1; j <= 5; ++j) {
    auto number = named<rt::MovieClip>(ui, "sz" + std::to_string(j));
    for (int k = 1; k <= 5; ++k) {
      auto pic = named<rt::MovieClip>(ui, "tp" + std::to_string(k));
      if (pic->mouseChildren() && pic->currentFrame() == number->currentFrame())
        return {"s" + std::to_string(j), "t" + std::to_string(k)};
    }
  }
  return {};
}
// Course 2 C: number card sz6 shows frame f, the picture of f + 5 animals answers it.
inline std::vector<std::string> course2C(const std::shared_ptr<rt::MovieClip>& ui) {
  const int f = frameOf(ui, "sz6");
  for (int n = 6; n <= 10; ++n) {
    auto pic = named<rt::InteractiveObject>(ui, "t" + std::to_string(n));
    if (pic->mouseEnabled() && n == f + 5) return {"s6", "t" + std::to_string(n)};
  }
  // sz6's count is matched already: take another card.
  for (int c = 7; c <= 10; ++c) {
    const int g = frameOf(ui, "sz" + std::to_string(c));
    auto pic = named<rt::InteractiveObject>(ui, "t" + std::to_string(g + 5));
    if (pic->mouseEnabled()) return {"s" + std::to_string(c), "t" + std::to_string(g + 5)};
  }
  return {};
}

// The taps of a right answer for whichever counting practice `p` is.
inline std::vector<std::string> rightTaps(const std::shared_ptr<AbstractPractice>& p) {
  const auto ui = p->uiClip();
  if (std::dynamic_pointer_cast<course1::PracticeAUI>(p)) return course1A(ui);
  if (std::dynamic_pointer_cast<course2::PracticeAUI>(p)) return course2A(ui);
  if (std::dynamic_pointer_cast<course1::PracticeCUI>(p)) return course1C(ui);
  if (std::dynamic_pointer_cast<course2::PracticeCUI>(p)) return course2C(ui);
  if (auto spoken = std::dynamic_pointer_cast<courses::SpokenNumberPractice>(p))
    return spoken->askedNumber() ? std::vector<std::string>{"s" + std::to_string(spoken->askedNumber())}
                                 : std::vector<std::string>{};
  return {};
}

}  // namespace countingtest
