/*
 * Puts together a course of sums within 5, where the limit is handed to each practice as an
 * argument. A picks from cards, while B and C are sum practices over two different templates.
 */
#pragma once
// Course 30: 5以内的加减法.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/CardSumPractice.hpp"
#include "com/module/durudo/courses/common/SumPractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course30 {

class AnimationAUI : public courses::AnimationA<30> {};
class AnimationBUI : public courses::AnimationB<30> {};
class TeachingUI : public courses::Teaching<30> {};
// The result of a sum within 5 among three cards.
class PracticeAUI : public courses::CardSumPractice {
 public:
  PracticeAUI() : CardSumPractice(30, 'A', 3, Cards::OnArt, 5) {}
};
// The art root is named explicitly here and for C, overriding the template's default.
class PracticeBUI : public courses::SumPractice<30, 'B', AbstractPT13, 5, courses::ArtRoot::Remote> {};
class PracticeCUI : public courses::SumPractice<30, 'C', AbstractPT14, 5, courses::ArtRoot::Remote> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course30
