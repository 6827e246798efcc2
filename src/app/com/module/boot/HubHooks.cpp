#include "com/module/boot/HubHooks.hpp"

std::shared_ptr<rt::DisplayObjectContainer> openMathsModule() {
  if (HubHooks::mathsModuleFactory) return HubHooks::mathsModuleFactory();
  return nullptr;  // the maths module root is made here once it exists
}
