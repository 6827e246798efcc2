/*
 * Returns the four sentences of each practice, built afresh at every call.
 */
#include "com/module/durudo/courses/course35/Course.hpp"

namespace course35 {

// The same sentences are spoken in art/voices/arithpt_prompts.tsv.

std::vector<std::string> PracticeAUI::tipTexts() {
  // In fen the amounts are 100, 110, 105 and 150; the last two sentences differ in just the unit,
  // fen against jiao.
  return {"小朋友,哪一组钱是1元？点一点它。", "小朋友,哪一组钱是1元1角？点一点它。", "小朋友,哪一组钱是1元5分？点一点它。",
          "小朋友,哪一组钱是1元5角？点一点它。"};
}

std::vector<std::string> PracticeBUI::tipTexts() {
  return {"小朋友,哪个模型的价钱是8元？点一点它。", "小朋友,哪个模型的价钱是4元？点一点它。",
          "小朋友,哪个模型的价钱是7元？点一点它。", "小朋友,哪个模型的价钱是2元？点一点它。"};
}

std::vector<std::string> PracticeCUI::tipTexts() {
  return {"小朋友,哪一张是1元的纸币？点一点它。", "小朋友,哪一张是5元的纸币？点一点它。",
          "小朋友,哪一张是20元的纸币？点一点它。", "小朋友,哪一张是100元的纸币？点一点它。"};
}

}  // namespace course35
