#pragma once
// What the application tells the platform layer at start: its environment prefix (DURUDO_...),
// data folder, package folder ("/appapk/..."), the three service host settings, user agent,
// window title, secret-service schema and stage size. install() runs first in main, in every
// test executable and in every benchmark, so all of them run under the same names.
#include "rt/app_config.hpp"

struct AppPlatform {
  // Host settings: the endpoints (*.ashx), the site root (remote module roots, site files; ends
  // in "/") and the avatar upload host. Environment: DURUDO_SERVICE_HOST, DURUDO_SITE_ROOT,
  // DURUDO_AVATAR_HOST.
  static constexpr const char* kServiceHost = "service_host";
  static constexpr const char* kSiteRoot = "site_root";
  static constexpr const char* kAvatarHost = "avatar_host";
  static constexpr int kStageWidth = 1280, kStageHeight = 800;

  static rt::AppConfig config();
  static void install();
};
