#pragma once
// The protected local store, for passwords (the stored login password, the account history).
//
// Why this form: secrets are sealed with libsodium's secretbox (XSalsa20-Poly1305) under a random
// 32-byte key, so the sealed data file, traces and copies of the data folder never show a password
// in clear, and a tampered or truncated data file is detected instead of being read as garbage.
// The key lives apart from the data. Where a desktop secret service is reachable (libsecret; see
// key_source.hpp for when it is asked, <AppConfig::envPrefix>SECRET_SERVICE=0 turns it off) a new
// key goes there and no key file is written; otherwise it goes to a file created with mode 0600
// inside a 0700 folder, as every key made before did. An existing key file always wins, so data sealed under it
// stays readable, and a key kept by the service leaves a note (no key in it) where the key file
// would be: while the service cannot be reached such a store keeps its values for the run only,
// rather than setting the sealed data aside under a new key (turning the service off does make a
// key file then, and the data sealed under the service's key is set aside). None of this defends
// against someone who can already read the user's own files or talk to their session bus.
//
// Data file: "DRDPROT1" | 24-byte nonce | secretbox(JSON record of every entry). Each write seals
// the whole record with a fresh nonce and replaces the file atomically (temp file, fsync, rename).
// A data file that cannot be opened with the key (lost key, damage) is moved aside as
// "<file>.unreadable" and the store starts empty.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "rt/store/store.hpp"

namespace rt::store {

class ProtectedStore : public Store {
 public:
  // `dataFile`: the sealed entries; `keyFile`: the key, created when missing and no secret
  // service took it (the service's item is named after this path).
  static std::unique_ptr<ProtectedStore> open(const std::filesystem::path& dataFile,
                                              const std::filesystem::path& keyFile, const std::string& name);
  ~ProtectedStore() override;

  const std::string& name() const override { return name_; }
  std::optional<Value> get(const std::string& key) const override;
  bool set(const std::string& key, Value value) override;
  bool setAll(const Value::Record& values) override;  // one sealed write
  bool remove(const std::string& key) override;
  std::vector<std::string> keys() const override;
  bool persistent() const { return keyReady_; }

 private:
  explicit ProtectedStore(std::string name) : name_(std::move(name)) {}
  bool loadKey();
  void loadData();
  bool flush();
  void trace(const std::string& what) const;

  std::string name_;
  std::filesystem::path dataFile_, keyFile_;
  std::array<unsigned char, 32> key_{};
  bool keyReady_ = false;
  std::map<std::string, Value> values_;
};

}  // namespace rt::store
