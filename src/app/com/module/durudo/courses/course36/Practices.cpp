#include "com/module/durudo/courses/course36/Course.hpp"

namespace course36 {

// The same sentences are spoken in art/voices/arithpt_prompts.tsv. Scenes 3 and 4 ask what
// scenes 1 and 2 ask, over other things.

std::vector<std::string> PracticeAUI::tipTexts() {
  return {"小朋友,把大的椰子放进方框里。", "小朋友,把小的椰子放进方框里。", "小朋友,把大的椰子放进方框里。",
          "小朋友,把小的椰子放进方框里。"};
}

std::vector<std::string> PracticeBUI::tipTexts() {
  return {"小朋友,把面包放进方框里。", "小朋友,把糖果放进方框里。", "小朋友,把面包放进方框里。", "小朋友,把糖果放进方框里。"};
}

std::vector<std::string> PracticeCUI::tipTexts() {
  return {"小朋友,把小动物放进方框里。", "小朋友,把植物放进方框里。", "小朋友,把小动物放进方框里。",
          "小朋友,把植物放进方框里。"};
}

}  // namespace course36
