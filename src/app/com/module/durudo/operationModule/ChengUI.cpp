/*
 * Supplies the multiplication table's art, song, facts and spoken words to the shared tile screen.
 */
#include "com/module/durudo/operationModule/ChengUI.hpp"

void ChengUI::AbstractAdd() {
  queue("/operationModule/cheng", "正在加载乘法口诀表...", "/mp3/chengKouJue.mp3", "正在加载乘法口诀歌...", {"de"},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80});
}

void ChengUI::AbstractShowText() {
  writeFacts("\u00D7", [](int a, int b) { return a * b; });
}

std::vector<std::string> ChengUI::tileWords(int a, int b) const {
  const int p = a * b;
  std::vector<std::string> words = {word(a), word(b)};
  if (p < 10) {
    words.insert(words.end(), {"deSound", word(p)});
  } else if (p == 10) {
    words.insert(words.end(), {word(1), word(10)});  // 一十
  } else {
    // 7 × 8 = 56 is spoken as 7, 8, 50, 6, while 40 needs no unit word. Products up to 81 need
    // tens only to 80.
    words.push_back(word(p - p % 10));
    if (p % 10 != 0) words.push_back(word(p % 10));
  }
  return words;
}
