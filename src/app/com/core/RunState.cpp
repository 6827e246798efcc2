/*
 * Empties the run's shared state in a fixed order: screens go first, and both sounds are silenced
 * before GlobalData::reset clears the fields they are reached through.
 */
#include "com/core/RunState.hpp"

#include "com/core/OpenScreens.hpp"
#include "com/core/SoundPlayer.hpp"
#include "com/core/WindowsManager.hpp"
#include "com/data/GlobalData.hpp"
#include "com/utility/SoundUnit.hpp"
#include "rt/art/bundle_share.hpp"
#include "rt/art/class_space.hpp"

void RunState::reset() {
  OpenScreens::releaseAll();
  WindowsManager::Reset();
  if (GlobalData::BgSound) GlobalData::BgSound->Clear();
  if (GlobalData::mainSceneBtnSound) GlobalData::mainSceneBtnSound->stop();
  GlobalData::reset();
  rt::ClassSpace::application().clear();
  rt::art::BundleShare::global().clear();
}
