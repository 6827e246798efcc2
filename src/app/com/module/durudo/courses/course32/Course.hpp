#pragma once
// Course 32: 20以内的加减法.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/CardSumPractice.hpp"
#include "com/module/durudo/courses/common/SumPractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course32 {

class AnimationAUI : public courses::AnimationA<32> {};
class AnimationBUI : public courses::AnimationB<32> {};
class TeachingUI : public courses::Teaching<32> {};
class PracticeAUI : public courses::SumPractice<32, 'A', AbstractPT14, 20> {};
// The result of a sum within 20 among four cards that move about.
class PracticeBUI : public courses::CardSumPractice {
 public:
  PracticeBUI() : CardSumPractice(32, 'B', 4, Cards::InEffects, 20) {}
};
// The result of a sum within 20 between two cards.
class PracticeCUI : public courses::CardSumPractice {
 public:
  PracticeCUI() : CardSumPractice(32, 'C', 2, Cards::OnArt, 20) {}
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course32
