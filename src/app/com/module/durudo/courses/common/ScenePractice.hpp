#pragma once
// The right-or-wrong scene practices: one prompt for the whole play, four scenes, the rounds and
// the judging the template's. What differs between the courses is their prompt (in the table of
// ScenePractice.cpp), their art and their prompt sound, found by course and slot.
#include <string>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT1.hpp"

namespace courses {

// The prompt of course `course`'s practice `slot` ('A' to 'C'); empty for one not in the table.
const std::string& scenePrompt(unsigned course, char slot);

template <unsigned N, char Slot>
class ScenePractice : public AbstractPT1 {
 public:
  std::string tipText() override { return scenePrompt(N, Slot); }

 protected:
  // The practice screen, the prompt sound tip<k>.mp3 (k = 1 to 3 for A to C), the feedback sounds.
  void AbstractAdd() override {
    queue(stageArt(N, std::string("practice") + Slot), Mark::UI_ID, practiceInfo(Slot));
    queue(courses::promptSound(N, "tip" + std::to_string(Slot - 'A' + 1) + ".mp3"), "$tipSound", kPromptInfo);
    AbstractPractice::AbstractAdd();
  }
};

}  // namespace courses
