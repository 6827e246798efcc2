#pragma once
// A paper handed in below 100: its score and time.
#include "com/module/durudo/examModule/ExamPanel.hpp"

class Fail_ui : public ExamPanel {
 public:
  Fail_ui(std::string s, int scores);

 protected:
  void fill() override;

 private:
  std::string clock_;
  int scores_;
};
