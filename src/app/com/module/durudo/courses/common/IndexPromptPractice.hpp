#pragma once
// The practices whose prompt index names the answer (three buttons by index, a grid by index): the
// rounds and the judging the template's. What differs between them is their four prompt texts (in
// the table of IndexPromptPractice.cpp), their art and their prompt sounds, found by course and
// slot.
#include <string>
#include <vector>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT10.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT17.hpp"

namespace courses {

// The prompt texts of course `course`'s practice `slot` ('A' to 'C'); empty for one not in the
// table.
const std::vector<std::string>& indexPrompts(unsigned course, char slot);

// How a template names the loaded prompt sound `i` (from 1), and how many prompt files it loads.
template <class Template>
struct PromptSounds;
template <>
struct PromptSounds<AbstractPT10> {
  static constexpr int count = 3;  // the fourth prompt is spoken with the first one's sound
  static std::string id(int i) { return "$tipSound" + std::to_string(i); }
};
template <>
struct PromptSounds<AbstractPT17> {
  static constexpr int count = 4;
  static std::string id(int i) { return std::to_string(i) + "Sound"; }
};

template <class Template, unsigned N, char Slot>
class IndexPromptPractice : public Template {
 public:
  std::vector<std::string> tipTexts() override { return indexPrompts(N, Slot); }

 protected:
  // The practice screen, the prompt sounds tip<k>_<i>.mp3 (k = 1 to 3 for A to C) in file
  // order, the feedback sounds.
  void AbstractAdd() override {
    using Sounds = PromptSounds<Template>;
    this->queue(stageArt(N, std::string("practice") + Slot), Mark::UI_ID, practiceInfo(Slot));
    const std::string stem = "tip" + std::to_string(Slot - 'A' + 1) + "_";
    for (int i = 1; i <= Sounds::count; ++i)
      this->queue(promptSound(N, stem + std::to_string(i) + ".mp3"), Sounds::id(i), kPromptInfo);
    AbstractPractice::AbstractAdd();
  }
};

}  // namespace courses
