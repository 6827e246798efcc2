#pragma once
// Course 11: 上和下.
#include <memory>
#include <string>
#include <vector>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ChoicePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course11 {

class AnimationAUI : public courses::AnimationA<11> {};
class AnimationBUI : public courses::AnimationB<11> {};
class TeachingUI : public courses::Teaching<11> {};

// The animal on the tree or under it, as asked, in one of four scenes.
class PracticeAUI : public courses::ChoicePractice {
 public:
  PracticeAUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

// The animal upstairs or downstairs, as asked; each animal is its own effect clip.
class PracticeBUI : public courses::ChoicePractice {
 public:
  PracticeBUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

// The animal on the bridge or under it, as asked; the two animals change each round.
class PracticeCUI : public courses::ChoicePractice {
 public:
  PracticeCUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course11
