#include "com/module/durudo/courses/common/ButtonChoicePractice.hpp"

#include <map>
#include <utility>

namespace courses {

const std::vector<std::string>& buttonPrompts(unsigned course, char slot) {
  // The same sentences are spoken in art/voices/btnpt_prompts.tsv. Two-prompt practices: the
  // first is answered by btn1, the second by btn2. Course 25: yesterday, today, tomorrow and
  // yesterday again (spoken with the first one's sound, so worded the same). Course 44: text k
  // names the cell of btn<k>.
  static const std::map<std::pair<unsigned, char>, std::vector<std::string>> prompts = {
      {{3, 'A'}, {"小朋友，挖出比较大的竹笋。", "小朋友，挖出比较小的竹笋。"}},
      {{3, 'B'}, {"小朋友，选出比较长的竹笋。", "小朋友，选出比较短的竹笋。"}},
      {{3, 'C'}, {"小朋友，选出比较高的竹子。", "小朋友，选出比较矮的竹子。"}},
  };
  static const std::vector<std::string> none;
  const auto it = prompts.find({course, slot});
  return it == prompts.end() ? none : it->second;
}

}  // namespace courses
