#pragma once
// Course 25: 昨天、今天和明天.
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/common/IndexPromptPractice.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"

namespace course25 {

class AnimationAUI : public courses::AnimationA<25> {};
class AnimationBUI : public courses::AnimationB<25> {};
class TeachingUI : public courses::Teaching<25> {};
using PracticeAUI = courses::NotBuilt;
class PracticeBUI : public courses::IndexPromptPractice<AbstractPT10, 25, 'B'> {};
class PracticeCUI : public courses::IndexPromptPractice<AbstractPT10, 25, 'C'> {};

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course25
