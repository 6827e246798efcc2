#pragma once
// Course 20: 一一对应.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ChoicePractice.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course20 {

class AnimationAUI : public courses::AnimationA<20> {};
class AnimationBUI : public courses::AnimationB<20> {};
class TeachingUI : public courses::Teaching<20> {};
class PracticeAUI : public courses::ScenePractice<20, 'A'> {};
// Four scenes of groups; the group whose things pair off one to one answers, and its scene's own
// animation then plays once. The art comes from the remote module root whatever the current one.
class PracticeBUI : public courses::ChoicePractice {
 public:
  PracticeBUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};
class PracticeCUI : public courses::ScenePractice<20, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course20
