#pragma once
// The teaching of a generated course: the shared teaching screen with the course's own
// paragraphs from the library root.
#include <string>

#include "com/module/durudo/AbstractTeaching.hpp"

class TeachingUI : public AbstractTeaching {
 public:
  explicit TeachingUI(unsigned courseID) : courseID_(courseID) {}

  static std::string teachingAddress();
  static std::string paragraphAddress(unsigned courseID);

 protected:
  void AbstractAdd() override;

 private:
  unsigned courseID_;
};
