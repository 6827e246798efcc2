#pragma once
// The operation words of the column layout engine.
class OperationType {
 public:
  OperationType() = delete;
  static constexpr const char* TYPE_JIA = "jia";      // addition
  static constexpr const char* TYPE_JIAN = "jian";    // subtraction
  static constexpr const char* TYPE_CHENG = "cheng";  // multiplication
  static constexpr const char* TYPE_CHU = "chu";      // division
};
