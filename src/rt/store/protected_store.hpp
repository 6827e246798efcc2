#pragma once
// The protected local store, for passwords (the stored login password, the account history).
//
// Why this form: the machines have no desktop secret service (no libsecret keyring), so secrets
// are sealed with libsodium's secretbox (XSalsa20-Poly1305) under a random 32-byte key. The key
// lives apart from the data, in a file created with mode 0600 inside a 0700 folder, so the sealed
// data file, traces and copies of the data folder never show a password in clear, and a tampered
// or truncated data file is detected instead of being read as garbage. It does not defend against
// someone who can already read the user's own files.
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
  // `dataFile`: the sealed entries; `keyFile`: the key, created when missing.
  static std::unique_ptr<ProtectedStore> open(const std::filesystem::path& dataFile,
                                              const std::filesystem::path& keyFile, const std::string& name);
  ~ProtectedStore() override;

  const std::string& name() const override { return name_; }
  std::optional<Value> get(const std::string& key) const override;
  bool set(const std::string& key, Value value) override;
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
