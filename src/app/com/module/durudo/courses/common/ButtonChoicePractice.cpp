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
      {{9, 'A'}, {"小朋友，点一点圆圆白天做的事。", "小朋友，点一点圆圆黑夜做的事。"}},
      {{9, 'C'}, {"小朋友，点一点白天出来活动的小动物。", "小朋友，点一点黑夜出来活动的小动物。"}},
      {{10, 'A'}, {"小朋友，点一点早上的房子。", "小朋友，点一点晚上的房子。"}},
      {{10, 'B'}, {"小朋友，点一点小兔早上做的事。", "小朋友，点一点小兔晚上做的事。"}},
      {{10, 'C'}, {"小朋友，点一点圆圆早上做的事。", "小朋友，点一点圆圆晚上做的事。"}},
      {{12, 'A'}, {"小朋友，点一点排在小猴前面的小动物。", "小朋友，点一点排在小猴后面的小动物。"}},
      {{12, 'B'}, {"小朋友，点一点跑在老虎前面的选手。", "小朋友，点一点跑在老虎后面的选手。"}},
      {{13, 'B'}, {"小朋友，点一点小狗左边的小动物。", "小朋友，点一点小狗右边的小动物。"}},
      {{13, 'C'}, {"小朋友，点一点圆圆左边的同学。", "小朋友，点一点圆圆右边的同学。"}},
      {{18, 'A'}, {"小朋友，点一点比较粗的东西。", "小朋友，点一点比较细的东西。"}},
      {{18, 'C'}, {"小朋友，点一点比较厚的商品。", "小朋友，点一点比较薄的商品。"}},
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
