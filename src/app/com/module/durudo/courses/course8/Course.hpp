/*
 * Binds the shared stage templates to course number 8, so the empty classes take their behaviour
 * wholly from their bases. PracticeBUI alone overrides the practice steps, which are defined in
 * Practices.cpp.
 */
#pragma once
// Course 8: 认识正方形.
#include <memory>
#include <string>
#include <vector>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ChoicePractice.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course8 {

class AnimationAUI : public courses::AnimationA<8> {};
class AnimationBUI : public courses::AnimationB<8> {};
class TeachingUI : public courses::Teaching<8> {};

class PracticeAUI : public courses::ScenePractice<8, 'A'> {};

// Tap the square stepping board; a right answer plays the scene's animation.
class PracticeBUI : public courses::ChoicePractice {
 public:
  PracticeBUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

class PracticeCUI : public courses::ScenePractice<8, 'C'> {};

// Lists the stages as animation A, teaching, practices A, B and C, then animation B; a new stage
// class must be named here to join the course.
class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course8
