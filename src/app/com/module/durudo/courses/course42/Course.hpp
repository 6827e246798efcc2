#pragma once
// Course 42: 星期.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/PromptScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course42 {

class AnimationAUI : public courses::AnimationA<42> {};
class AnimationBUI : public courses::AnimationB<42> {};
class TeachingUI : public courses::Teaching<42> {};
// The weekday the rocket reaches a planet, off its timetable.
class PracticeAUI : public courses::ScenePromptsPractice<AbstractPT15> {
 public:
  PracticeAUI();
};
// The weekday of an activity with the calf headmaster, off his week plan.
class PracticeBUI : public courses::ScenePromptsPractice<AbstractPT15> {
 public:
  PracticeBUI();
};
// The weekday of a lesson, off the timetable.
class PracticeCUI : public courses::ScenePromptsPractice<AbstractPT15> {
 public:
  PracticeCUI();
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course42
