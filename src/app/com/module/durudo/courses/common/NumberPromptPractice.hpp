#pragma once
// What the spoken-number practices share: each round asks about one number n, shown as the first
// text piece, n in digits and the second piece, and spoken as the recordings "$tip1Sound", the
// number word of n and "$tip2Sound" with 40 ms after each (cut off when the round ends).
//
// Queued: the art ("@swf"), the two prompt pieces tip<k>_1.mp3 and tip<k>_2.mp3 (k = 1 to 3 for
// practices A to C), the number words "<n>Sound" of the course's numbers, the feedback sounds.
#include <string>
#include <vector>

#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"

namespace courses {

class NumberPromptPractice : public PracticeTemplate {
 public:
  // The number asked in the round being played (0 before the first).
  unsigned destNum() const { return _destNum; }

 protected:
  NumberPromptPractice(unsigned course, char slot, std::vector<unsigned> words, std::vector<std::string> pieces);

  void AbstractAdd() override;
  // The two text pieces of the prompt, set again on every play.
  void setPieces() { _tipTexts = pieces_; }
  // Makes n the round's number, shows the prompt text and speaks it.
  void ask(unsigned n);
  unsigned _destNum = 0;
  // The numbers still to ask in this play.
  std::vector<unsigned> _nums;

 private:
  const unsigned course_;
  const char slot_;
  const std::vector<unsigned> words_;
  const std::vector<std::string> pieces_;
};

}  // namespace courses
