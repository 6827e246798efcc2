#include "rt/store/stores.hpp"

#include <map>
#include <memory>
#include <stdexcept>

#include <sys/stat.h>

#include "rt/settings.hpp"

namespace rt::store {
namespace {

// The data folder holds account names and the sealed passwords: it is the user's alone, also
// when an older build made it open to others.
std::filesystem::path privateDataDir() {
  const auto dir = Stores::dataDir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 077) != 0)
    ::chmod(dir.c_str(), st.st_mode & 0700);
  return dir;
}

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
  if (!slot) slot = PlainStore::open(privateDataDir() / "stores.sqlite", name);
  return *slot;
}

Store& Stores::protectedStore(const std::string& name) {
  // The name becomes a file name: keep it to plain characters.
  if (name.empty() || name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") !=
                          std::string::npos)
    throw std::invalid_argument("protected store name must be letters, digits, '_' or '-': " + name);
  auto& slot = open().sealed[name];
  if (!slot) {
    const auto dir = privateDataDir();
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
