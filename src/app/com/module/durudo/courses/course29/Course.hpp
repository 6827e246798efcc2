#pragma once
// Course 29: 20以内的数.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/FindNumberPractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course29 {

class AnimationAUI : public courses::AnimationA<29> {};
class AnimationBUI : public courses::AnimationB<29> {};
class TeachingUI : public courses::Teaching<29> {};
// The button showing the number spoken, of the buttons 11 to 20.
class PracticeAUI : public courses::FindNumberPractice {
 public:
  PracticeAUI();
};
// The group of animals that many strong.
class PracticeBUI : public courses::SceneNumberPractice {
 public:
  PracticeBUI();
};
// The animal that tall.
class PracticeCUI : public courses::SceneNumberPractice {
 public:
  PracticeCUI();
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course29
