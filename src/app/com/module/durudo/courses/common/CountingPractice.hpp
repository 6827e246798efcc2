#pragma once
// What the practices of the counting courses share: their one prompt (written once per play into
// `tip_txt` and spoken), the numbered instance names they judge by, and the list pick they draw
// with (index round(random x (n - 1)) over what is left, the entry removed).
#include <memory>
#include <string>
#include <vector>

#include "com/module/durudo/AbstractPractice.hpp"

class SoundUnit;

namespace courses {

class CountingPractice : public AbstractPractice {
 protected:
  CountingPractice(unsigned course, char slot, std::string prompt);

  // Queues the practice art, the prompt and `extra` (called before the base's feedback sounds).
  void queueArt();
  // Writes the prompt and plays it to its end: a round's end does not cut it.
  void showPrompt();
  std::shared_ptr<rt::MovieClip> clip(const std::string& name) const;

  // The number in an instance name after its one-letter prefix ("s3" -> 3, "t10" -> 10), or 0 when
  // the name does not start with `prefix` followed by digits only.
  static unsigned numberIn(const std::string& name, char prefix);
  // Draws one entry from `list` and removes it.
  template <class T>
  static T pick(std::vector<T>& list) {
    const auto at = drawIndex(list.size());
    T value = list[at];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    return value;
  }
  static std::size_t drawIndex(std::size_t count);
  static std::vector<int> oneToFive() { return {1, 2, 3, 4, 5}; }

  const unsigned course_;
  const char slot_;
  const std::string prompt_;

 private:
  std::shared_ptr<SoundUnit> opening_;
};

}  // namespace courses
