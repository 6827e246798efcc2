#pragma once
// Course 13: 左和右.
#include <memory>
#include <string>
#include <vector>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ChoicePractice.hpp"
#include "com/module/durudo/courses/common/ParityPromptPractice.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT5.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course13 {

class AnimationAUI : public courses::AnimationA<13> {};
class AnimationBUI : public courses::AnimationB<13> {};
class TeachingUI : public courses::Teaching<13> {};

// Four prompts, one a scene: the big-footed monster left or right of the house or of the tree.
class PracticeAUI : public courses::ChoicePractice {
 public:
  PracticeAUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

class PracticeBUI : public courses::ParityPromptPractice<AbstractPT5, 13, 'B'> {};
class PracticeCUI : public courses::ParityPromptPractice<AbstractPT5, 13, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course13
