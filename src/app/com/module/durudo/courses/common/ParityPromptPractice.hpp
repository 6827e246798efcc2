#pragma once
// The two-prompt practices whose template does all the play: what differs between them is their
// two prompt texts (in the table of ParityPromptPractice.cpp), their art and their two recordings
// tip<k>_1.mp3 and tip<k>_2.mp3 (k = 1 to 3 for A to C), found by course and slot.
#include <string>
#include <vector>

#include "com/module/durudo/AbstractPractice.hpp"
#include "com/module/durudo/courses/CourseStages.hpp"

namespace courses {

// The two prompts of course `course`'s practice `slot`, the first answered by `btn1`; empty for a
// practice not in the table.
const std::vector<std::string>& parityPrompts(unsigned course, char slot);

template <class Template, unsigned N, char Slot>
class ParityPromptPractice : public Template {
 public:
  std::vector<std::string> tipTexts() override { return parityPrompts(N, Slot); }

 protected:
  void AbstractAdd() override {
    const std::string stage = std::to_string(Slot - 'A' + 1);
    this->queue(stageArt(N, std::string("practice") + Slot), Mark::UI_ID, practiceInfo(Slot));
    this->queue(courses::promptSound(N, "tip" + stage + "_1.mp3"), "$tip1Sound", kPromptInfo);
    this->queue(courses::promptSound(N, "tip" + stage + "_2.mp3"), "$tip2Sound", kPromptInfo);
    AbstractPractice::AbstractAdd();
  }
};

}  // namespace courses
