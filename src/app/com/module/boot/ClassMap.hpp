#pragma once
// Placeholder of the hub that follows every successful login; helper "hub" replaces it with the
// real screen (notices, ads, heartbeat). It only shows the child's name so a login can be seen.
#include <memory>

#include "com/core/GUI.hpp"

class ClassMap : public GUI {
 public:
  ClassMap();
  void Init();

 private:
  std::shared_ptr<ClassMap> m_keepAlive;
};
