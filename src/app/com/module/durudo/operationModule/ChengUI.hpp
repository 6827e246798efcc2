#pragma once
// The multiplication table in the words of the times-table rhyme: "三四十二", "四五二十", "二三得六".
#include "com/module/durudo/operationModule/AbstractKouJue.hpp"

class ChengUI : public AbstractKouJue {
 public:
  using AbstractKouJue::AbstractKouJue;
  std::vector<std::string> tileWords(int a, int b) const override;

 protected:
  void AbstractAdd() override;
  void AbstractShowText() override;
};
