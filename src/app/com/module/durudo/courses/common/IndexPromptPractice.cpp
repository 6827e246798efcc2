#include "com/module/durudo/courses/common/IndexPromptPractice.hpp"

#include <map>
#include <utility>

namespace courses {

const std::vector<std::string>& indexPrompts(unsigned course, char slot) {
  // The same sentences are spoken in art/voices/btnpt_prompts.tsv. Course 25: yesterday, today,
  // tomorrow and yesterday again (spoken with the first one's sound, so worded the same). Course
  // 44: text k names the cell of btn<k>.
  static const std::map<std::pair<unsigned, char>, std::vector<std::string>> prompts = {
      {{25, 'B'},
       {"小朋友，点一点昨天值日的小动物。", "小朋友，点一点今天值日的小动物。", "小朋友，点一点明天值日的小动物。",
        "小朋友，点一点昨天值日的小动物。"}},
      {{25, 'C'},
       {"小朋友，点一点昨天的天气。", "小朋友，点一点今天的天气。", "小朋友，点一点明天的天气。",
        "小朋友，点一点昨天的天气。"}},
      {{44, 'B'},
       {"小朋友，点一点第1行第2列的水果。", "小朋友，点一点第2行第1列的水果。", "小朋友，点一点第3行第4列的水果。",
        "小朋友，点一点第4行第3列的水果。"}},
      {{44, 'C'},
       {"小朋友，点一点第1行第4列的小动物。", "小朋友，点一点第2行第3列的小动物。", "小朋友，点一点第3行第1列的小动物。",
        "小朋友，点一点第4行第2列的小动物。"}},
  };
  static const std::vector<std::string> none;
  const auto it = prompts.find({course, slot});
  return it == prompts.end() ? none : it->second;
}

}  // namespace courses
