#pragma once
// The own practices of the middle and big class whose every round asks one prompt of a list, each
// with its own recording (odd and even counts, directions, floors, routes). What they share: the
// queue of their files (the screen of their course and stage, the prompts in file order, then the
// feedback sounds) and the prompt lists; rounds, draws and judging are each practice's own, on the
// draw and prompt helpers of PracticeTemplate.
#include <string>
#include <vector>

#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

namespace courses {

class PromptedPractice : public PracticeTemplate {
 public:
  struct Sound {
    std::string file;  // below the course's prompt folder, "tip1_2.mp3"
    std::string id;    // loader id, "$tip2Sound"
  };

 protected:
  PromptedPractice(unsigned course, char slot, std::vector<Sound> sounds);

  void AbstractAdd() override;

  // The four prompt files tip<s>_1.mp3 to tip<s>_4.mp3 of stage s, under the ids `prefix` + i or
  // i + `suffix` (i = 1 to 4).
  static std::vector<Sound> fourPrompts(char slot, const std::string& prefix, const std::string& suffix);
  // The loader ids of `sounds`, in their order.
  std::vector<std::string> soundIds() const;
  // Two prompts taking turns over `rounds` entries: even entries the first text and "$tip1Sound",
  // odd ones the second and "$tip2Sound"; the prompt indexes 0 to rounds - 1 in _indexs.
  void alternatePrompts(const std::string& first, const std::string& second, unsigned rounds);

  // The clicked element's name, or "" for a click on nothing named.
  static std::string nameOf(rt::Event& e);

  const unsigned course_;
  const char slot_;

 private:
  const std::vector<Sound> sounds_;
};

}  // namespace courses
