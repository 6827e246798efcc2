#pragma once
// The practices that judge a tap in a series of scenes. A course gives its prompts:
//   - OnePromptPractice<AbstractPT7 or AbstractPT9>: one prompt for the whole play, spoken from
//     tip<k>.mp3 (k = 1 to 3 for practices A to C) as "$tipSound";
//   - ScenePromptsPractice<AbstractPT11 or AbstractPT15>: one prompt per scene frame, text f - 1
//     for frame f, spoken from tip<k>_<f>.mp3 as "$tipSound<f>" (AbstractPT11, five scenes) or
//     "<f>Sound" (AbstractPT15, four scenes).
// Rounds, draws and judging are the template's.
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT11.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT15.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT7.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT9.hpp"

namespace courses {

inline std::string slotStem(char slot) { return "tip" + std::to_string(slot - 'A' + 1); }

template <class Template>
class OnePromptPractice : public Template {
  static_assert(std::is_base_of_v<AbstractPT7, Template> || std::is_base_of_v<AbstractPT9, Template>);

 public:
  std::string tipText() override { return prompt_; }

 protected:
  OnePromptPractice(unsigned course, char slot, std::string prompt)
      : course_(course), slot_(slot), prompt_(std::move(prompt)) {}

  void AbstractAdd() override {
    this->queue(stageArt(course_, std::string("practice") + slot_), Mark::UI_ID, practiceInfo(slot_));
    this->queue(promptSound(course_, slotStem(slot_) + ".mp3"), "$tipSound", kPromptInfo);
    AbstractPractice::AbstractAdd();
  }

 private:
  const unsigned course_;
  const char slot_;
  const std::string prompt_;
};

template <class Template>
class ScenePromptsPractice : public Template {
  static constexpr bool kFive = std::is_base_of_v<AbstractPT11, Template>;
  static_assert(kFive || std::is_base_of_v<AbstractPT15, Template>);

 public:
  static constexpr std::size_t kScenes = kFive ? 5 : 4;
  // The loader id of the prompt of scene frame f.
  static std::string soundId(std::size_t f) { return kFive ? "$tipSound" + std::to_string(f) : std::to_string(f) + "Sound"; }

  std::vector<std::string> tipTexts() override { return prompts_; }

 protected:
  ScenePromptsPractice(unsigned course, char slot, std::vector<std::string> prompts)
      : course_(course), slot_(slot), prompts_(std::move(prompts)) {}

  void AbstractAdd() override {
    this->queue(stageArt(course_, std::string("practice") + slot_), Mark::UI_ID, practiceInfo(slot_));
    for (std::size_t f = 1; f <= kScenes; ++f)
      this->queue(promptSound(course_, slotStem(slot_) + "_" + std::to_string(f) + ".mp3"), soundId(f), kPromptInfo);
    AbstractPractice::AbstractAdd();
  }

 private:
  const unsigned course_;
  const char slot_;
  const std::vector<std::string> prompts_;
};

}  // namespace courses
