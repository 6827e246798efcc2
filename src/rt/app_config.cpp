/*
 * Keeps one configuration for the whole process, built with its defaults on first use, so even
 * static initialisers can read it.
 */
#include "rt/app_config.hpp"

#include <utility>

namespace rt {
namespace {

AppConfig& slot() {
  static AppConfig config;
  return config;
}

}  // namespace

const AppConfig& appConfig() { return slot(); }

// Assigns in place: references from appConfig() stay valid and see the new values.
void setAppConfig(AppConfig config) { slot() = std::move(config); }

}  // namespace rt
