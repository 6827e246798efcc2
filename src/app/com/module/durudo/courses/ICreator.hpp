#pragma once
// The six stage builders of one course. Each call makes a new stage, which starts loading at
// once: call it when that stage is to begin and listen to it right away.
#include <memory>

class AbstractAnimation;
class AbstractTeaching;
class AbstractPractice;

class ICreator {
 public:
  virtual ~ICreator() = default;
  virtual std::shared_ptr<AbstractAnimation> createAnimationA() = 0;
  virtual std::shared_ptr<AbstractAnimation> createAnimationB() = 0;
  virtual std::shared_ptr<AbstractTeaching> createTeaching() = 0;
  virtual std::shared_ptr<AbstractPractice> createPracticeA() = 0;
  virtual std::shared_ptr<AbstractPractice> createPracticeB() = 0;
  virtual std::shared_ptr<AbstractPractice> createPracticeC() = 0;
};
