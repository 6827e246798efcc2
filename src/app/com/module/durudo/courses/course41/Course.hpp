#pragma once
// Course 41: 四季.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/PromptScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course41 {

class AnimationAUI : public courses::AnimationA<41> {};
class AnimationBUI : public courses::AnimationB<41> {};
class TeachingUI : public courses::Teaching<41> {};
// The months of the season asked.
class PracticeAUI : public courses::ScenePromptsPractice<AbstractPT15> {
 public:
  PracticeAUI();
};
// The picture of the season asked.
class PracticeBUI : public courses::ScenePromptsPractice<AbstractPT15> {
 public:
  PracticeBUI();
};
// An animal often seen in the season asked.
class PracticeCUI : public courses::ScenePromptsPractice<AbstractPT15> {
 public:
  PracticeCUI();
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course41
