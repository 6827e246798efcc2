#pragma once
// Loaded bundles shared by where they came from: loading the same file from the same address
// while an earlier load of it is still alive gives that bundle again instead of a second copy.
// Nothing here keeps a bundle alive; its users do (see Bundle).
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "rt/art/bundle.hpp"

namespace rt::art {

class BundleShare {
 public:
  using Load = std::function<LoadResult(std::span<const std::uint8_t> file)>;

  static BundleShare& global();

  // The live bundle loaded from `address` with exactly these bytes, else `load(file)`'s result,
  // remembered for the next time (a failed load is not).
  LoadResult load(const std::string& address, std::span<const std::uint8_t> file, const Load& load);
  // Bundles remembered that are still alive.
  std::size_t liveCount();
  void clear() { byAddress_.clear(); }

 private:
  struct Entry {
    std::string digest;
    std::weak_ptr<const Bundle> bundle;
  };
  void sweep();

  std::unordered_map<std::string, Entry> byAddress_;
};

}  // namespace rt::art
