#include "com/module/durudo/courses/course34/Course.hpp"

namespace course34 {

// The same sentences are spoken in art/voices/arithpt_prompts.tsv.
std::vector<std::string> PracticeAUI::tipTexts() {
  return {"小朋友,从存钱罐里取出1角钱,放进方框里。", "小朋友,从存钱罐里取出5角钱,放进方框里。",
          "小朋友,从存钱罐里取出2角钱,放进方框里。", "小朋友,从存钱罐里取出3角钱,放进方框里。"};
}

}  // namespace course34
