/*
 * Queues the files of a spoken-number practice and turns a drawn number into a round: ask stores
 * it, builds the sentence from the pieces setPieces has put in _tipTexts, then has it spoken.
 */
#include "com/module/durudo/courses/common/NumberPromptPractice.hpp"

#include "com/module/durudo/courses/CourseStages.hpp"

namespace courses {

NumberPromptPractice::NumberPromptPractice(unsigned course, char slot, std::vector<unsigned> words,
                                           std::vector<std::string> pieces)
    : course_(course), slot_(slot), words_(std::move(words)), pieces_(std::move(pieces)) {}

void NumberPromptPractice::AbstractAdd() {
  // Slot 'B' gives "2", so its pieces are tip2_1.mp3 and tip2_2.mp3.
  const std::string stage = std::to_string(slot_ - 'A' + 1);
  queue(stageArt(course_, std::string("practice") + slot_), Mark::UI_ID, practiceInfo(slot_));
  queue(courses::promptSound(course_, "tip" + stage + "_1.mp3"), "$tip1Sound", kPromptInfo);
  queue(courses::promptSound(course_, "tip" + stage + "_2.mp3"), "$tip2Sound", kPromptInfo);
  for (unsigned n : words_) queue(numberSound(n), numberWordId(static_cast<int>(n)), kPromptInfo);
  AbstractPractice::AbstractAdd();
}

void NumberPromptPractice::ask(unsigned n) {
  _destNum = n;
  // Guarantees that both indexes below exist: a missing piece becomes an empty string.
  _tipTexts.resize(2);
  setTip(_tipTexts[0] + std::to_string(n) + _tipTexts[1]);
  speakNumberPrompt(static_cast<int>(n));
}

}  // namespace courses
