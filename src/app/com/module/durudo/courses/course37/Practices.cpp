/*
 * Queues the stage art and tip sound that belong to a practice's slot letter, then lets the base
 * class add its own; the constructors supply the letters and sentences.
 */
#include "com/module/durudo/courses/course37/Course.hpp"

namespace course37 {

void SetPractice::AbstractAdd() {
  queue(courses::stageArt(37, std::string("practice") + slot_), Mark::UI_ID, courses::practiceInfo(slot_));
  // The tip file is numbered from the slot letter: 'A' gives tip1.mp3 and 'C' gives tip3.mp3.
  queue(courses::promptSound(37, "tip" + std::to_string(slot_ - 'A' + 1) + ".mp3"), "$tipSound", courses::kPromptInfo);
  AbstractPractice::AbstractAdd();
}

// The same sentences are spoken in art/voices/dirpt_prompts.tsv.
PracticeAUI::PracticeAUI() : SetPractice('A', "小朋友，点一点不是橘子的那个水果。") {}
PracticeBUI::PracticeBUI() : SetPractice('B', "小朋友，点一点不是交通工具模型的那个东西。") {}
PracticeCUI::PracticeCUI() : SetPractice('C', "小朋友，点一点不是小猪的那只小动物。") {}

}  // namespace course37
