/*
 * Derives the three practices from one sum template with the limit 10, leaving the art root at its
 * default.
 */
#pragma once
// Course 31: 10以内的加减法.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/SumPractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course31 {

class AnimationAUI : public courses::AnimationA<31> {};
class AnimationBUI : public courses::AnimationB<31> {};
class TeachingUI : public courses::Teaching<31> {};
// A and B differ in slot letter alone; C also changes the underlying template, to AbstractPT14.
class PracticeAUI : public courses::SumPractice<31, 'A', AbstractPT13, 10> {};
class PracticeBUI : public courses::SumPractice<31, 'B', AbstractPT13, 10> {};
class PracticeCUI : public courses::SumPractice<31, 'C', AbstractPT14, 10> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course31
