#include "com/module/boot/HubHooks.hpp"

#include "mod.hpp"

std::shared_ptr<rt::DisplayObjectContainer> openMathsModule() {
  if (HubHooks::mathsModuleFactory) return HubHooks::mathsModuleFactory();
  return rt::make<mod>();
}
