#pragma once
// What the platform layer takes from the application it runs: the names it goes by, the settings
// that name its hosts and the size of its stage. The application sets it once at start, before
// anything reads settings, opens a store or makes a stage; until then the neutral defaults below
// stand (the layer's own tests run on them).
#include <string>
#include <vector>

namespace rt {

// A setting that names a host: its value obeys the transport rule (see Settings), and addresses
// under it count as trusted remotes (net::isTrustedRemote).
struct HostSetting {
  std::string key;       // the settings key; its environment variable is <envPrefix><KEY in capitals>
  std::string fallback;  // the built-in value
  bool isFolder = false; // a root the application joins paths under: always ends in "/"
};

struct AppConfig {
  // Environment variables read as settings and switches: <envPrefix>DATA_DIR, <envPrefix>PACKAGE_DIR,
  // one per host setting, <envPrefix>SECRET_SERVICE.
  std::string envPrefix = "RT_APP_";
  // The default data folder is $HOME/.local/share/<dataFolder>.
  std::string dataFolder = "rt-app";
  // Package addresses are "/<packageFolder>/..." or "<packageFolder>/...".
  std::string packageFolder = "package";
  std::vector<HostSetting> hosts;
  std::string userAgent = "rt";
  std::string windowTitle = "rt";
  // Where protected stores keep their keys in the desktop secret service: the schema name and the
  // label before " (<key file>)". Stored keys are found by the schema, so it never changes.
  std::string secretSchema = "org.rt.ProtectedStore";
  std::string secretLabel = "rt protected store key";
  int stageWidth = 800, stageHeight = 600;
};

const AppConfig& appConfig();
void setAppConfig(AppConfig config);

}  // namespace rt
