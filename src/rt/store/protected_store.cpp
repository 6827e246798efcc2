/*
 * Holds a store's values in memory and rewrites all of them as one encrypted file on each change.
 * Opening runs in a fixed order: libsodium is initialised, loadKey() finds or makes the key, and
 * only then does loadData() decrypt the file into values_. keyReady_ links these steps to later
 * writes: flush() refuses to touch the disk until it is set. If opening stops early, the data file
 * is left as it was and the store lives in memory.
 */
#include "rt/store/protected_store.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <vector>

#include "rt/store/key_source.hpp"

namespace rt::store {
namespace {

constexpr char kMagic[8] = {'D', 'R', 'D', 'P', 'R', 'O', 'T', '1'};
// key_ goes to secretbox as a bare pointer with no length, so its 32 bytes must match what the
// library reads.
static_assert(crypto_secretbox_KEYBYTES == 32);

// write() may take fewer bytes than asked: of 100 it may take 60, and the loop then sends the
// other 40.
bool writeAll(int fd, const unsigned char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool readAll(const std::filesystem::path& file, std::vector<unsigned char>& out) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // 64u << 20 is 67,108,864 bytes; a larger file is refused before memory is set aside for it, and
  // loadData() then treats it as unreadable.
  if (ec || size > (64u << 20)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.resize(static_cast<size_t>(size));
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)));
}

void privateFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  if (dir.empty()) return;
  std::filesystem::create_directories(dir, ec);
  ::chmod(dir.c_str(), 0700);
}

}  // namespace

std::unique_ptr<ProtectedStore> ProtectedStore::open(const std::filesystem::path& dataFile,
                                                     const std::filesystem::path& keyFile, const std::string& name) {
  std::unique_ptr<ProtectedStore> s(new ProtectedStore(name));
  s->dataFile_ = dataFile;
  s->keyFile_ = keyFile;
  if (sodium_init() < 0) {
    s->trace("libsodium unavailable; nothing will be stored");
    return s;
  }
  if (!s->loadKey()) return s;
  s->loadData();
  return s;
}

ProtectedStore::~ProtectedStore() { sodium_memzero(key_.data(), key_.size()); }

void ProtectedStore::trace(const std::string& what) const {
  std::cerr << "protected store " << name_ << ": " << what << '\n';  // never a value
}

// Tries the key file, then the secret service, then a new key file, and returns true exactly when
// it set keyReady_. A new key is used only once the service or the disk has confirmed it, since
// data sealed under a lost key could not be opened again.
bool ProtectedStore::loadKey() {
  privateFolder(keyFile_.parent_path());  // the key file's or the secret service's note
  // A key file comes first: every key made so far, and every key made without a secret service.
  int fd = ::open(keyFile_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) ::fchmod(fd, 0600);  // keep it the user's alone
    ssize_t n = ::read(fd, key_.data(), key_.size());
    ::close(fd);
    if (n == static_cast<ssize_t>(key_.size())) {
      keyReady_ = true;
      return true;
    }
    trace("key file damaged; a new key is made");
    std::error_code ec;
    // The damaged file must leave its place: the O_EXCL create further down fails while anything
    // exists at that path.
    std::filesystem::rename(keyFile_, keyFile_.string() + ".damaged", ec);
  }
  std::error_code ec;
  const auto marker = keysource::markerFile(keyFile_);
  const bool inService = std::filesystem::exists(marker, ec);
  if (keysource::serviceAllowed()) {
    switch (keysource::lookup(keyFile_, key_)) {
      case keysource::Lookup::Found:
        keyReady_ = true;
        return true;
      case keysource::Lookup::Missing:
        if (inService) trace("the secret service lost the key; a new key is made");
        randombytes_buf(key_.data(), key_.size());
        if (keysource::store(keyFile_, key_)) {
          // The note is written only after the service confirmed the key. Written earlier, a
          // failed store() would leave a note that keeps later runs from making a key file.
          if (!inService) {
            std::ofstream(marker) << "The key of the protected stores beside this file is kept by the desktop secret "
                                     "service.\n";
          }
          keyReady_ = true;
          return true;
        }
        sodium_memzero(key_.data(), key_.size());
        break;
      case keysource::Lookup::Unreachable:
        break;
    }
  }
  // turnedOff() needs an explicit setting. A missing bus address also makes serviceAllowed()
  // false, but with the note present that case still stops here.
  if (inService && !keysource::turnedOff()) {
    // A new key file now would set the sealed data aside for good.
    trace("the key is kept by the secret service, which cannot be reached; nothing will be stored this run");
    return false;
  }
  randombytes_buf(key_.data(), key_.size());
  // O_EXCL keeps an existing key from being overwritten, for instance one that could not be opened
  // above for lack of permission.
  fd = ::open(keyFile_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 || !writeAll(fd, key_.data(), key_.size()) || ::fsync(fd) != 0) {
    if (fd >= 0) ::close(fd);
    trace("cannot create the key file; nothing will be stored");
    sodium_memzero(key_.data(), key_.size());
    return false;
  }
  ::close(fd);
  keyReady_ = true;
  return true;
}

void ProtectedStore::loadData() {
  std::error_code ec;
  if (!std::filesystem::exists(dataFile_, ec)) return;
  std::vector<unsigned char> raw;
  bool ok = readAll(dataFile_, raw);
  // The nonce starts at byte 8 and the box at 8 + 24 = 32. With the 16-byte authentication tag the
  // shortest accepted file is 48 bytes, and a 100-byte file holds 52 bytes of JSON.
  const size_t head = sizeof kMagic + crypto_secretbox_NONCEBYTES;
  ok = ok && raw.size() >= head + crypto_secretbox_MACBYTES && std::memcmp(raw.data(), kMagic, sizeof kMagic) == 0;
  std::vector<unsigned char> plain;
  if (ok) {
    plain.resize(raw.size() - head - crypto_secretbox_MACBYTES);
    ok = crypto_secretbox_open_easy(plain.data(), raw.data() + head, raw.size() - head,
                                    raw.data() + sizeof kMagic, key_.data()) == 0;
  }
  if (ok) {
    auto v = Value::fromJson(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
    ok = v && v->isRecord();
    if (ok)
      for (auto& [k, x] : v->asRecord()) values_[k] = x;
  }
  sodium_memzero(plain.data(), plain.size());
  if (!ok) {
    trace("data file cannot be opened with the key; moved aside, starting empty");
    // Without the move the next flush() would replace this file and its contents would be gone.
    std::filesystem::rename(dataFile_, dataFile_.string() + ".unreadable", ec);
  }
}

bool ProtectedStore::flush() {
  if (!keyReady_) {
    trace("flush failed: no key");
    return false;
  }
  Value::Record all(values_.begin(), values_.end());
  std::string json = Value(std::move(all)).toJson();
  std::vector<unsigned char> out(sizeof kMagic + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + json.size());
  std::memcpy(out.data(), kMagic, sizeof kMagic);
  unsigned char* nonce = out.data() + sizeof kMagic;
  // A nonce must not repeat under one key; 24 random bytes make a repeat improbable enough to need
  // no counter.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(json.data()),
                        json.size(), nonce, key_.data());
  sodium_memzero(json.data(), json.size());

  privateFolder(dataFile_.parent_path());
  const std::string tmp = dataFile_.string() + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  // Synced before the rename, so that after a crash the final name refers to the old file or to
  // the complete new one.
  bool ok = fd >= 0 && writeAll(fd, out.data(), out.size()) && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  ok = ok && ::rename(tmp.c_str(), dataFile_.c_str()) == 0;
  if (ok) {
    int dfd = ::open(dataFile_.parent_path().empty() ? "." : dataFile_.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  } else {
    ::unlink(tmp.c_str());
    trace(std::string("flush failed: ") + std::strerror(errno));
  }
  return ok;
}

std::optional<Value> ProtectedStore::get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool ProtectedStore::set(const std::string& key, Value value) {
  values_[key] = std::move(value);
  return flush();
}

bool ProtectedStore::setAll(const Value::Record& values) {
  for (const auto& [k, v] : values) values_[k] = v;
  return flush();
}

// An absent key returns false without a write.
bool ProtectedStore::remove(const std::string& key) {
  if (values_.erase(key) == 0) return false;
  return flush();
}

std::vector<std::string> ProtectedStore::keys() const {
  std::vector<std::string> out;
  for (auto& [k, v] : values_) out.push_back(k);
  return out;
}

}  // namespace rt::store
