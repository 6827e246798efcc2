#pragma once
// Course 37: 找不同.
#include <string>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT19.hpp"

namespace course37 {

class AnimationAUI : public courses::AnimationA<37> {};
class AnimationBUI : public courses::AnimationB<37> {};
class TeachingUI : public courses::Teaching<37> {};

// Four sets, one thing in each that does not belong; the template plays the rounds. What the
// three practices differ in is the kind of set, named by their one prompt.
class SetPractice : public AbstractPT19 {
 public:
  std::string tipText() override { return prompt_; }

 protected:
  SetPractice(char slot, std::string prompt) : slot_(slot), prompt_(std::move(prompt)) {}
  // The screen, the prompt tip<k>.mp3 (k = 1 to 3 for A to C), then the feedback sounds.
  void AbstractAdd() override;

 private:
  const char slot_;
  const std::string prompt_;
};

// The fruit among the oranges.
class PracticeAUI : public SetPractice {
 public:
  PracticeAUI();
};
// The object among the vehicle models.
class PracticeBUI : public SetPractice {
 public:
  PracticeBUI();
};
// The animal among the piglets.
class PracticeCUI : public SetPractice {
 public:
  PracticeCUI();
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course37
