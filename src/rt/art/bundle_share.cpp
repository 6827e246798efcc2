/*
 * Hands back an already loaded bundle when the same bytes arrive again from the same address,
 * comparing a digest of the file with the one stored beside a weak reference. A miss runs the
 * caller's load function and stores its result; expired entries are swept out then and when
 * counting.
 */
#include "rt/art/bundle_share.hpp"

#include <sodium.h>

#include <stdexcept>

namespace rt::art {
namespace {

std::string digestOf(std::span<const std::uint8_t> file) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
  std::string d(crypto_generichash_BYTES, '\0');
  crypto_generichash(reinterpret_cast<unsigned char*>(d.data()), d.size(), file.data(), file.size(), nullptr, 0);
  return d;
}

}  // namespace

BundleShare& BundleShare::global() {
  static BundleShare share;
  return share;
}

LoadResult BundleShare::load(const std::string& address, std::span<const std::uint8_t> file, const Load& load) {
  auto digest = digestOf(file);
  if (auto it = byAddress_.find(address); it != byAddress_.end() && it->second.digest == digest)
    if (auto live = it->second.bundle.lock()) return {live, {}};
  // The map is untouched until this succeeds, so a failed load leaves an earlier entry for the
  // address in place.
  auto loaded = load(file);
  if (!loaded) return loaded;
  sweep();
  byAddress_[address] = {std::move(digest), loaded.bundle};
  return loaded;
}

std::size_t BundleShare::liveCount() {
  sweep();
  return byAddress_.size();
}

void BundleShare::sweep() {
  std::erase_if(byAddress_, [](const auto& e) { return e.second.bundle.expired(); });
}

}  // namespace rt::art
