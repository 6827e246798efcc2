#pragma once
// Points the application at a learning service for a test: the settings (package, data folder and
// the three service addresses), fresh stores in the data folder, GlobalData's addresses and roots.
#include <filesystem>
#include <string>

#include "com/data/AppPlatform.hpp"
#include "com/data/GlobalData.hpp"
#include "rt/settings.hpp"
#include "rt/store/stores.hpp"

namespace testsupport {

// `service` is where commands and avatars go (often a recording proxy), `siteRoot` the service's
// site root ending in "/".
inline void pointClientAt(const std::string& service, const std::string& siteRoot,
                          const std::filesystem::path& package, const std::filesystem::path& data) {
  rt::Settings s;
  s.set(rt::Settings::kPackageDir, package.string());
  s.set(rt::Settings::kDataDir, data.string());
  s.set(AppPlatform::kServiceHost, service);
  s.set(AppPlatform::kSiteRoot, siteRoot);
  s.set(AppPlatform::kAvatarHost, service);
  rt::Settings::setGlobal(s);
  rt::store::Stores::reset(data);
  GlobalData::serviceHost = service;
  GlobalData::siteRoot = siteRoot;
  GlobalData::avatarHost = service;
  GlobalData::init();
  Mark::PNAME_LIB = GlobalData::tempLib;
  Mark::PNAME_MODULE = GlobalData::localModule;
}

}  // namespace testsupport
