#pragma once
// A number is spoken; the child taps the button that shows it (practice B of the counting
// courses). Five rounds, each number of the course asked once whatever the answers. The opening
// prompt plays to its end with every tap locked, the exit button included; the first number is
// spoken only then. "listenAgain_btn" repeats the round's number.
//
// Art: `effect` (frame 2 starts a listening cue that comes back to rest on "normal"), the number
// buttons "s<n>" for the course's numbers, `listenAgain_btn`, and with `stones` the clips "m<n>"
// that rest on frame 1 and play their own animation when their number is found.
#include <memory>
#include <vector>

#include "com/module/durudo/courses/common/CountingPractice.hpp"

namespace courses {

class SpokenNumberPractice : public CountingPractice {
 public:
  // The number of the round being asked, 0 while none is (before the prompt has ended, after an
  // answer).
  unsigned askedNumber() const { return asked_; }

 protected:
  SpokenNumberPractice(unsigned course, unsigned firstNumber, std::string prompt, bool stones);

  void AbstractAdd() override;
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;

 private:
  void onPromptEnd();
  void speak();

  const unsigned first_;
  const bool stones_;
  bool locked_ = false;
  std::vector<unsigned> numbers_;  // parallel to _tipSounds
  unsigned asked_ = 0;
  std::shared_ptr<SoundUnit> speaking_;
  std::shared_ptr<rt::MovieClip> effect_;
};

}  // namespace courses
