#pragma once
// Course 9: 白天和黑夜.
#include <memory>
#include <string>
#include <vector>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/ChoicePractice.hpp"
#include "com/module/durudo/courses/common/ParityPromptPractice.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT3.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course9 {

class AnimationAUI : public courses::AnimationA<9> {};
class AnimationBUI : public courses::AnimationB<9> {};
class TeachingUI : public courses::Teaching<9> {};

class PracticeAUI : public courses::ParityPromptPractice<AbstractPT3, 9, 'A'> {};

// The light goes round the earth; then tap its day part or its night part, as asked. Nothing takes
// a tap, the exit button neither, while the light moves.
class PracticeBUI : public courses::ChoicePractice {
 public:
  PracticeBUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

class PracticeCUI : public courses::ParityPromptPractice<AbstractPT3, 9, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course9
