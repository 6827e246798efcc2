#pragma once
// The division table: exact divisions of 1 to 10, spoken "a 除以 b 等于 a ÷ b".
#include "com/module/durudo/operationModule/AbstractKouJue.hpp"

class ChuUI : public AbstractKouJue {
 public:
  using AbstractKouJue::AbstractKouJue;
  std::vector<std::string> tileWords(int a, int b) const override;

 protected:
  void AbstractAdd() override;
  void AbstractShowText() override;
};
