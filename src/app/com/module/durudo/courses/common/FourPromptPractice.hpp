#pragma once
// The practices whose four scenes each bring their own prompt (the pick template and the drag
// template): the course gives the art and the four texts; the recordings are
// tip<s>_1.mp3 to tip<s>_4.mp3 of the course's folder (s = 1 to 3 for A to C) as "1Sound" to
// "4Sound".
#include <string>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT15.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT16.hpp"

namespace courses {

template <class Template>
class FourPromptPractice : public Template {
 protected:
  FourPromptPractice(unsigned course, char slot) : course_(course), slot_(slot) {}

  void AbstractAdd() override {
    this->queue(stageArt(course_, std::string("practice") + slot_), Mark::UI_ID, practiceInfo(slot_));
    const std::string stem = "tip" + std::to_string(slot_ - 'A' + 1) + "_";
    for (int k = 1; k <= 4; ++k)
      this->queue(courses::promptSound(course_, stem + std::to_string(k) + ".mp3"), std::to_string(k) + "Sound", kPromptInfo);
    AbstractPractice::AbstractAdd();
  }

 private:
  const unsigned course_;
  const char slot_;
};

}  // namespace courses
