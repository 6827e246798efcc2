// Art bundles come from the package folder and from the network: load, then build every symbol
// and the main clip, since instancing walks the decoded tree again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "rt/art/bundle.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Smaller caps than the defaults keep each run fast; the checks are the same.
  rt::art::ReadLimits limits;
  limits.maxFileSize = 1u << 20;
  limits.maxBodySize = 4u << 20;
  limits.maxTotalPixels = 1u << 20;
  limits.maxPictureSide = 1024;
  limits.maxInstanceCost = 20000;
  auto loaded = rt::art::Bundle::load(std::span(data, size), limits);
  if (!loaded) return 0;
  loaded.bundle->createMain();
  int built = 0;
  for (const auto& name : loaded.bundle->symbolNames()) {
    if (++built > 32) break;
    loaded.bundle->create(name);
  }
  return 0;
}
