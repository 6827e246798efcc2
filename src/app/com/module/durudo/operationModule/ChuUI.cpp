/*
 * Supplies the division table's resources, sign and spoken words, giving 0 for a zero divisor so
 * that no integer division by zero takes place.
 */
#include "com/module/durudo/operationModule/ChuUI.hpp"

void ChuUI::AbstractAdd() {
  queue("/operationModule/chu", "正在加载除法口诀表...", "/mp3/chuKouJue.mp3", "正在加载除法口诀歌...",
        {"dengyu", "chuyi"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}

void ChuUI::AbstractShowText() {
  writeFacts("\u00F7", [](int a, int b) { return b == 0 ? 0 : a / b; });
}

std::vector<std::string> ChuUI::tileWords(int a, int b) const {
  return {word(a), "chuyiSound", word(b), "dengyuSound", word(b == 0 ? 0 : a / b)};
}
