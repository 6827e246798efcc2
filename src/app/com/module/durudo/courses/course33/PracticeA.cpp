#include "com/module/durudo/courses/course33/Course.hpp"

namespace course33 {

// The same sentences are spoken in art/voices/arithpt_prompts.tsv.
std::vector<std::string> PracticeAUI::tipTexts() {
  return {"小朋友,把1分钱放进存钱罐里。", "小朋友,把2分钱放进存钱罐里。", "小朋友,把3分钱放进存钱罐里。",
          "小朋友,把6分钱放进存钱罐里。"};
}

}  // namespace course33
