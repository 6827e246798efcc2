#pragma once
// A course's creator: each operation builds a new stage of the course's own classes. Holds no
// state; a package names its six classes once.
#include "com/module/durudo/AbstractAnimation.hpp"
#include "com/module/durudo/AbstractPractice.hpp"
#include "com/module/durudo/AbstractTeaching.hpp"
#include "com/module/durudo/courses/ICreator.hpp"
#include "rt/display/display_object.hpp"

namespace courses {

template <class AnimationA, class Teaching, class PracticeA, class PracticeB, class PracticeC, class AnimationB>
class StageCreator : public ICreator {
 public:
  std::shared_ptr<AbstractAnimation> createAnimationA() override { return rt::make<AnimationA>(); }
  std::shared_ptr<AbstractAnimation> createAnimationB() override { return rt::make<AnimationB>(); }
  std::shared_ptr<AbstractTeaching> createTeaching() override { return rt::make<Teaching>(); }
  std::shared_ptr<AbstractPractice> createPracticeA() override { return rt::make<PracticeA>(); }
  std::shared_ptr<AbstractPractice> createPracticeB() override { return rt::make<PracticeB>(); }
  std::shared_ptr<AbstractPractice> createPracticeC() override { return rt::make<PracticeC>(); }
};

// The creator of an authored course that is part of this build, or none.
std::shared_ptr<ICreator> authoredCreator(unsigned course);

}  // namespace courses
