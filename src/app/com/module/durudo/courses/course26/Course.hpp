#pragma once
// Course 26: 认识日历.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/PromptScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course26 {

class AnimationAUI : public courses::AnimationA<26> {};
class AnimationBUI : public courses::AnimationB<26> {};
class TeachingUI : public courses::Teaching<26> {};
// The day before or after a date of August 1925, on its calendar.
class PracticeAUI : public courses::ScenePromptsPractice<AbstractPT11> {
 public:
  PracticeAUI();
};
// How many months a year has, and how many days a month has.
class PracticeBUI : public courses::ScenePromptsPractice<AbstractPT11> {
 public:
  PracticeBUI();
};
// The calendar page of a date.
class PracticeCUI : public courses::ScenePromptsPractice<AbstractPT11> {
 public:
  PracticeCUI();
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course26
