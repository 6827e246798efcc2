#pragma once
// Course 4: 按大小、长短、高矮排队.
#include <memory>
#include <string>
#include <vector>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ChoicePractice.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course4 {

class AnimationAUI : public courses::AnimationA<4> {};
class AnimationBUI : public courses::AnimationB<4> {};
class TeachingUI : public courses::Teaching<4> {};

class PracticeAUI : public courses::ScenePractice<4, 'A'> {};
class PracticeBUI : public courses::ScenePractice<4, 'B'> {};

// Choose the animals lined up from tallest to shortest. Each scene holds two rows, each row an
// effect clip around its answer button; `people` cheers or shakes its head with the answer.
class PracticeCUI : public courses::ChoicePractice {
 public:
  PracticeCUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;

 private:
  std::shared_ptr<rt::MovieClip> people_;
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course4
