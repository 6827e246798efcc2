#pragma once
// Course 45: 路线.
#include <memory>
#include <string>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/StageCreator.hpp"
#include "com/module/durudo/courses/common/PromptedPractice.hpp"
#include "com/module/durudo/courses/common/ScenePractice.hpp"

namespace course45 {

class AnimationAUI : public courses::AnimationA<45> {};
class AnimationBUI : public courses::AnimationB<45> {};
class TeachingUI : public courses::Teaching<45> {};
class PracticeAUI : public courses::ScenePractice<45, 'A'> {};

// Four routes on one screen, route k carrying the button "btn" + k: prompt k asks for the
// straight one (0) or the one with five, three or one corner (1 to 3). The outcome plays on the
// effect clip of the route asked, whichever route was touched.
class PracticeBUI : public courses::PromptedPractice {
 public:
  PracticeBUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

// The route of kindergarten bus line k + 1 ("btn" + k). `effects` goes to the frame labelled
// "lable" + k, whose `effect` over that route shows the outcome.
class PracticeCUI : public courses::PromptedPractice {
 public:
  PracticeCUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;

 private:
  std::shared_ptr<rt::MovieClip> effect() const;
};

// A route button's verdict for prompt `k`: true when `name` is "btn" followed by the digit k,
// false for any other name beginning with "btn", none for every other name.
std::optional<bool> routeVerdict(const std::string& name, unsigned k);

class Creator
    : public courses::StageCreator<AnimationAUI, TeachingUI, PracticeAUI, PracticeBUI, PracticeCUI, AnimationBUI> {};

}  // namespace course45
