/*
 * Supplies the addition table's resources, sign and sum, and reads 2 + 3 as five sound names
 * ending in the word for 5.
 */
#include "com/module/durudo/operationModule/JiaUI.hpp"

void JiaUI::AbstractAdd() {
  queue("/operationModule/jia", "正在加载加法口诀表...", "/mp3/jiaKouJue.mp3", "正在加载加法口诀歌...",
        {"dengyu", "jia"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}

void JiaUI::AbstractShowText() {
  writeFacts("+", [](int a, int b) { return a + b; });
}

std::vector<std::string> JiaUI::tileWords(int a, int b) const {
  return {word(a), "jiaSound", word(b), "dengyuSound", word(a + b)};
}
