#include "com/data/AppPlatform.hpp"

rt::AppConfig AppPlatform::config() {
  rt::AppConfig c;
  c.envPrefix = "DURUDO_";
  c.dataFolder = "durudo";
  c.packageFolder = "appapk";
  c.hosts = {
      {kServiceHost, "http://127.0.0.1:18080", false},
      {kSiteRoot, "http://127.0.0.1:18080/site/", true},
      {kAvatarHost, "http://127.0.0.1:18080", false},
  };
  c.userAgent = "durudo";
  c.windowTitle = "durudo";
  // Keys already kept in a secret service are found under this schema: it never changes.
  c.secretSchema = "org.durudo.ProtectedStore";
  c.secretLabel = "Durudo protected store key";
  c.stageWidth = kStageWidth;
  c.stageHeight = kStageHeight;
  return c;
}

void AppPlatform::install() { rt::setAppConfig(config()); }
