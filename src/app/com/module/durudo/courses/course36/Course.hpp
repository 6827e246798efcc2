#pragma once
// Course 36: 分类.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/FourPromptPractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course36 {

class AnimationAUI : public courses::AnimationA<36> {};
class AnimationBUI : public courses::AnimationB<36> {};
class TeachingUI : public courses::Teaching<36> {};
// The bigger or the smaller fruit into the square box.
class PracticeAUI : public courses::FourPromptPractice<AbstractPT16> {
 public:
  PracticeAUI() : FourPromptPractice(36, 'A') {}
  std::vector<std::string> tipTexts() override;
};
// The bread or the sweets into the square box.
class PracticeBUI : public courses::FourPromptPractice<AbstractPT16> {
 public:
  PracticeBUI() : FourPromptPractice(36, 'B') {}
  std::vector<std::string> tipTexts() override;
};
// The animals or the plants into the square box.
class PracticeCUI : public courses::FourPromptPractice<AbstractPT16> {
 public:
  PracticeCUI() : FourPromptPractice(36, 'C') {}
  std::vector<std::string> tipTexts() override;
};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course36
