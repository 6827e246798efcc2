#pragma once
// The end screen of a homework teaching: the linkage class "LIB_SX_SchoolLearnOver" of the
// homework art. "BtnClose" and "BtnJingJiChang" close it and report Event_Close, "BtnAgain"
// closes it and reports "Event_Again"; each after it has closed itself.
#include "com/core/AbstractIndeGUI.hpp"

class SchoolLearnOver : public AbstractIndeGUI {
 public:
  static constexpr const char* Event_Close = "";
  static constexpr const char* Event_Again = "Event_Again";
  // Declared with the others; nothing sends it.
  static constexpr const char* Event_Jingjichang = "Event_Jingjichang";
  static constexpr const char* kLinkage = "LIB_SX_SchoolLearnOver";

  SchoolLearnOver() = default;

 protected:
  void AbstractAdd() override;
  void AbstractIndeControl() override;

 private:
  void onClick(rt::Event& e);
  void finish(const char* type);
};
