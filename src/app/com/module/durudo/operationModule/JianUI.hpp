#pragma once
// The subtraction table: from 1 to 10 take away up to itself, spoken "a 减 b 等于 a − b".
#include "com/module/durudo/operationModule/AbstractKouJue.hpp"

class JianUI : public AbstractKouJue {
 public:
  using AbstractKouJue::AbstractKouJue;
  std::vector<std::string> tileWords(int a, int b) const override;

 protected:
  void AbstractAdd() override;
  void AbstractShowText() override;
};
