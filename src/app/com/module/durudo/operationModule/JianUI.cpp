/*
 * Supplies the subtraction table's resources, sign and difference; its number list includes 0,
 * which a fact such as 5 - 5 needs.
 */
#include "com/module/durudo/operationModule/JianUI.hpp"

void JianUI::AbstractAdd() {
  queue("/operationModule/jian", "正在加载减法口诀表...", "/mp3/jianKouJue.mp3", "正在加载减法口诀歌...",
        {"dengyu", "jian"}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}

void JianUI::AbstractShowText() {
  writeFacts("-", [](int a, int b) { return a - b; });
}

std::vector<std::string> JianUI::tileWords(int a, int b) const {
  return {word(a), "jianSound", word(b), "dengyuSound", word(a - b)};
}
