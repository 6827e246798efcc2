/*
 * Turns a course's number prompt into one ordered load list, which both number practices queue
 * ahead of the base's feedback sounds. The single-scene practice also copies its numbers and
 * prompt halves into the template's lists at the start.
 */
#include "com/module/durudo/courses/common/FindNumberPractice.hpp"

#include "com/module/durudo/courses/CourseStages.hpp"

namespace courses {

std::vector<QueuedFile> numberPracticeFiles(const NumberPrompt& prompt) {
  // Slot B gives the stem "tip2_", and so the files tip2_1.mp3 and tip2_2.mp3.
  const std::string stem = "tip" + std::to_string(prompt.slot - 'A' + 1) + "_";
  std::vector<QueuedFile> files{
      {stageArt(prompt.course, std::string("practice") + prompt.slot), Mark::UI_ID, practiceInfo(prompt.slot)},
      {promptSound(prompt.course, stem + "1.mp3"), "$tip1Sound", kPromptInfo},
      {promptSound(prompt.course, stem + "2.mp3"), "$tip2Sound", kPromptInfo},
  };
  for (int n : prompt.words) files.push_back({PracticeTemplate::numberWordUrl(n), PracticeTemplate::numberWordId(n), kPromptInfo});
  return files;
}

void FindNumberPractice::AbstractAdd() {
  for (const auto& f : numberPracticeFiles(prompt_)) queue(f.url, f.id, f.info);
  AbstractPractice::AbstractAdd();
}

void FindNumberPractice::AbstractPracticeInit() {
  // The lists are filled before the template's own init runs, and numbers_ stays unchanged as the
  // source for the next play.
  _nums = numbers_;
  _tipTexts = {prompt_.before, prompt_.after};
  AbstractPT6::AbstractPracticeInit();
}

void SceneNumberPractice::AbstractAdd() {
  for (const auto& f : numberPracticeFiles(prompt_)) queue(f.url, f.id, f.info);
  AbstractPractice::AbstractAdd();
}

}  // namespace courses
