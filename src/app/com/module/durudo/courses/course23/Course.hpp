#pragma once
// Course 23: 认识椭圆形.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ChoicePractice.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course23 {

class AnimationAUI : public courses::AnimationA<23> {};
class AnimationBUI : public courses::AnimationB<23> {};
class TeachingUI : public courses::Teaching<23> {};
// The oval bed for the little turtle, in four scenes: a right answer plays on the scene's own
// `rightEffect`, every wrong one on the one top-level `wrongEffect`.
class PracticeAUI : public courses::ChoicePractice {
 public:
  PracticeAUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};
class PracticeBUI : public courses::ScenePractice<23, 'B'> {};
class PracticeCUI : public courses::ScenePractice<23, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course23
