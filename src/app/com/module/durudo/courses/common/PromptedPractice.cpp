/*
 * Queues a practice's recordings from the list given at construction and builds the prompt lists
 * for its rounds.
 */
#include "com/module/durudo/courses/common/PromptedPractice.hpp"

#include "com/module/durudo/courses/CourseStages.hpp"

namespace courses {

PromptedPractice::PromptedPractice(unsigned course, char slot, std::vector<Sound> sounds)
    : course_(course), slot_(slot), sounds_(std::move(sounds)) {}

void PromptedPractice::AbstractAdd() {
  queue(stageArt(course_, std::string("practice") + slot_), Mark::UI_ID, practiceInfo(slot_));
  for (const auto& s : sounds_) queue(courses::promptSound(course_, s.file), s.id, kPromptInfo);
  AbstractPractice::AbstractAdd();
}

// Static, so a derived class can call it while still passing the list to the constructor. For slot
// 'B', prefix "$tip" and suffix "Sound", entry 3 is tip2_3.mp3 under "$tip3Sound".
std::vector<PromptedPractice::Sound> PromptedPractice::fourPrompts(char slot, const std::string& prefix,
                                                                   const std::string& suffix) {
  std::vector<Sound> out;
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    out.push_back({"tip" + std::to_string(slot - 'A' + 1) + "_" + n + ".mp3", prefix + n + suffix});
  }
  return out;
}

std::vector<std::string> PromptedPractice::soundIds() const {
  std::vector<std::string> ids;
  for (const auto& s : sounds_) ids.push_back(s.id);
  return ids;
}

// With 5 rounds the first prompt is listed 3 times and the second twice; texts and ids grow
// together, so one index fits both.
void PromptedPractice::alternatePrompts(const std::string& first, const std::string& second, unsigned rounds) {
  std::vector<std::string> texts;
  std::vector<std::string> ids;
  for (unsigned k = 0; k < rounds; ++k) {
    texts.push_back(k % 2 == 0 ? first : second);
    ids.emplace_back(k % 2 == 0 ? "$tip1Sound" : "$tip2Sound");
  }
  setPrompts(texts, ids);
}

std::string PromptedPractice::nameOf(rt::Event& e) {
  auto* d = clicked(e);
  return d ? d->name() : std::string();
}

}  // namespace courses
