#pragma once
// Course 18, practice B: the heavier or the lighter side of a balance. Each round the balance of
// the scene drawn tips once (its clip `mc` plays from frame 2 and rests on its last frame on a
// hook of the practice's own); the prompt, drawn apart from the scene, asks for the heavier side
// (`btn1`) or the lighter one (`btn2`), each twice a play. The art comes from the remote module
// root whatever the current one is.
#include "com/module/durudo/courses/common/ChoicePractice.hpp"

namespace course18 {

class PracticeBUI : public courses::ChoicePractice {
 public:
  PracticeBUI();

 protected:
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
};

}  // namespace course18
