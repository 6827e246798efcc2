#pragma once
// The opening ("A") or closing ("B") animation of a generated course, found by its number under
// the module root in use.
#include <string>

#include "com/module/durudo/AbstractAnimation.hpp"

class AnimationUI : public AbstractAnimation {
 public:
  static inline const std::string A = "A";
  static inline const std::string B = "B";

  AnimationUI(unsigned courseID, std::string type) : courseID_(courseID), type_(std::move(type)) {}

  static std::string address(unsigned courseID, const std::string& type);

 protected:
  void AbstractAdd() override;

 private:
  unsigned courseID_;
  std::string type_;
};
