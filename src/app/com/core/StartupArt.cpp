/*
 * Reads one art bundle on demand and makes display objects from it, with the bundle and a tried
 * flag held in file-level variables that its callers share.
 */
#include "com/core/StartupArt.hpp"

#include <cstdio>

#include "rt/net/address.hpp"
#include "rt/settings.hpp"

namespace {
rt::art::BundlePtr g_bundle;
bool g_tried = false;
constexpr std::size_t kMaxBytes = 32u << 20;
}  // namespace

rt::art::BundlePtr StartupArt::bundle() {
  if (!g_tried) {
    // Set before the read, so a failed read is reported once and later calls return none without
    // reading the package again.
    g_tried = true;
    auto file = rt::net::PackageReader::readNow(kAddress, rt::Settings::global().packageDir(), kMaxBytes);
    if (file.ok) {
      auto loaded = rt::art::Bundle::load(file.body);
      if (loaded) g_bundle = loaded.bundle;
      else std::fprintf(stderr, "start-up art unreadable: %s\n", loaded.error.c_str());
    } else {
      std::fprintf(stderr, "start-up art missing: %s\n", file.message.c_str());
    }
  }
  return g_bundle;
}

void StartupArt::set(rt::art::BundlePtr b) {
  g_bundle = std::move(b);
  g_tried = g_bundle != nullptr;
}

rt::DisplayObjectPtr StartupArt::create(const std::string& name) {
  auto b = bundle();
  return b ? b->create(name) : nullptr;
}
