/*
 * Ties the three lesson stages and three practices of this course together. Practice A supplies a
 * list of prompts through its constructor; B and C are fully fixed by their template arguments.
 */
#pragma once
// Course 25: 昨天、今天和明天.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/IndexPromptPractice.hpp"
#include "com/module/durudo/courses/common/PromptScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course25 {

class AnimationAUI : public courses::AnimationA<25> {};
class AnimationBUI : public courses::AnimationB<25> {};
class TeachingUI : public courses::Teaching<25> {};
// What Xiaoming did yesterday, does today, will do tomorrow, read off three days.
class PracticeAUI : public courses::ScenePromptsPractice<AbstractPT15> {
 public:
  PracticeAUI();
};
// B and C share the AbstractPT10 template, unlike A, which is built on AbstractPT15.
class PracticeBUI : public courses::IndexPromptPractice<AbstractPT10, 25, 'B'> {};
class PracticeCUI : public courses::IndexPromptPractice<AbstractPT10, 25, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course25
