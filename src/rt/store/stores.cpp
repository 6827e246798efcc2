#include "rt/store/stores.hpp"

#include <map>
#include <memory>
#include <stdexcept>

#include "rt/settings.hpp"

namespace rt::store {
namespace {

struct Open {
  std::filesystem::path dataDir;
  std::map<std::string, std::unique_ptr<Store>> plain, sealed;
};

Open& open() {
  static Open o;
  return o;
}

}  // namespace

std::filesystem::path Stores::dataDir() {
  auto& o = open();
  return o.dataDir.empty() ? Settings::global().dataDir() : o.dataDir;
}

Store& Stores::plain(const std::string& name) {
  auto& slot = open().plain[name];
  if (!slot) slot = PlainStore::open(dataDir() / "stores.sqlite", name);
  return *slot;
}

Store& Stores::protectedStore(const std::string& name) {
  // The name becomes a file name: keep it to plain characters.
  if (name.empty() || name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") !=
                          std::string::npos)
    throw std::invalid_argument("protected store name must be letters, digits, '_' or '-': " + name);
  auto& slot = open().sealed[name];
  if (!slot) {
    const auto dir = dataDir();
    slot = ProtectedStore::open(dir / "protected" / (name + ".sealed"), dir / "keys" / "protected.key", name);
  }
  return *slot;
}

void Stores::reset(const std::filesystem::path& dataDir) {
  auto& o = open();
  o.plain.clear();
  o.sealed.clear();
  if (!dataDir.empty()) o.dataDir = dataDir;
}

}  // namespace rt::store
