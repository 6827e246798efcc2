#pragma once
// Course 44, practice A: the room asked for on basement level 1 or 2. Scene frame f comes with
// prompt f - 1; its room clips `mc1` to `mc8` each hold one button, `rightBtn` in the room asked
// and `wrongBtn` in the others. The touched room lights up, right or wrong.
#include "com/module/durudo/courses/common/PromptedPractice.hpp"

namespace course44 {

class PracticeAUI : public courses::PromptedPractice {
 public:
  PracticeAUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

}  // namespace course44
