#pragma once
// The arithmetic-choice practices on the two card templates: the course gives its art, the one
// recording of the fixed prompt (tip.mp3 of its folder, shared by all its sum practices) and the
// largest number of the sums and of the wrong cards.
#include <string>

#include "com/data/GlobalData.hpp"
#include "com/module/durudo/courses/CourseStages.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT13.hpp"
#include "com/module/durudo/courses/practiceTemplate/AbstractPT14.hpp"

namespace courses {

// Where a practice's art is found: under the current module root, or always under the remote
// one (some practices name that root themselves).
enum class ArtRoot { Current, Remote };

inline std::string practiceArt(unsigned course, char slot, ArtRoot root) {
  const std::string stem = std::string("practice") + slot;
  if (root == ArtRoot::Current) return stageArt(course, stem);
  return GlobalData::tempModule + "/courses/course" + std::to_string(course) + "/" + stem + ".art";
}

template <unsigned N, char Slot, class Template, int Max, ArtRoot Root = ArtRoot::Current>
class SumPractice : public Template {
 public:
  int numMax() override { return Max; }

 protected:
  void AbstractAdd() override {
    this->queue(practiceArt(N, Slot, Root), Mark::UI_ID, practiceInfo(Slot));
    this->queue(courses::promptSound(N, "tip.mp3"), "$tipSound", kPromptInfo);
    AbstractPractice::AbstractAdd();
  }
};

}  // namespace courses
