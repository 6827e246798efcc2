#pragma once
// The addition table: sums up to 10, spoken "a 加 b 等于 a + b".
#include "com/module/durudo/operationModule/AbstractKouJue.hpp"

class JiaUI : public AbstractKouJue {
 public:
  using AbstractKouJue::AbstractKouJue;
  std::vector<std::string> tileWords(int a, int b) const override;

 protected:
  void AbstractAdd() override;
  void AbstractShowText() override;
};
