/*
 * Builds the maths module root and hands it the global info, unless a factory replaces it.
 */
#include "com/module/boot/HubHooks.hpp"

#include "com/data/GlobalData.hpp"
#include "mod.hpp"

std::shared_ptr<rt::DisplayObjectContainer> openMathsModule() {
  if (HubHooks::mathsModuleFactory) return HubHooks::mathsModuleFactory();
  auto root = rt::make<mod>();
  root->setInfo(GlobalData::inforObj);
  return root;
}
