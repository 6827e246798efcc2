#pragma once
// A course's creator: each operation builds a new stage of the course's own classes. Holds no
// state; a package names its six classes once.
#include <type_traits>

#include "com/module/durudo/AbstractAnimation.hpp"
#include "com/module/durudo/AbstractPractice.hpp"
#include "com/module/durudo/AbstractTeaching.hpp"
#include "com/module/durudo/courses/ICreator.hpp"
#include "rt/display/display_object.hpp"

namespace courses {

// Stands for a practice of a package that this build does not hold yet: its builder gives none,
// and the course flow then reports the course as not available at that stage.
struct NotBuilt {};

template <class P>
std::shared_ptr<AbstractPractice> makePractice() {
  if constexpr (std::is_same_v<P, NotBuilt>) return nullptr;
  else return rt::make<P>();
}

template <class AnimationA, class Teaching, class PracticeA, class PracticeB, class PracticeC, class AnimationB>
class StageCreator : public ICreator {
 public:
  std::shared_ptr<AbstractAnimation> createAnimationA() override { return rt::make<AnimationA>(); }
  std::shared_ptr<AbstractAnimation> createAnimationB() override { return rt::make<AnimationB>(); }
  std::shared_ptr<AbstractTeaching> createTeaching() override { return rt::make<Teaching>(); }
  std::shared_ptr<AbstractPractice> createPracticeA() override { return makePractice<PracticeA>(); }
  std::shared_ptr<AbstractPractice> createPracticeB() override { return makePractice<PracticeB>(); }
  std::shared_ptr<AbstractPractice> createPracticeC() override { return makePractice<PracticeC>(); }
};

// The creator of an authored course that is part of this build, or none.
std::shared_ptr<ICreator> authoredCreator(unsigned course);

}  // namespace courses
