#pragma once
// A paper passed with 100: records the time, then shows the child's rank on the paper.
#include "com/module/durudo/examModule/ExamPanel.hpp"

class Pass_ui : public ExamPanel {
 public:
  Pass_ui(int id, std::string s, double m);
  // "第N名", or "10000名以后" above 10000.
  static std::string rankText(long long rank);

 protected:
  void AbstractAdd() override;
  void fill() override;
  void stopAll() override;

 private:
  int id_;
  std::string clock_;
  double ms_;
};
