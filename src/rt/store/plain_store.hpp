#pragma once
// The plain local store: SQLite, one database file per application holding any number of named
// stores (rows keyed by store name and key, values as JSON text). Only bound parameters reach SQL.
// Never put a password here: that is what ProtectedStore is for.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "rt/store/store.hpp"

struct sqlite3;

namespace rt::store {

class PlainStore : public Store {
 public:
  // Opens (creating when needed) the store `name` in `dbFile`. When the file cannot be opened the
  // store still works, in memory only, and traces the failure.
  static std::unique_ptr<PlainStore> open(const std::filesystem::path& dbFile, const std::string& name);
  ~PlainStore() override;

  const std::string& name() const override { return name_; }
  std::optional<Value> get(const std::string& key) const override;
  bool set(const std::string& key, Value value) override;
  bool remove(const std::string& key) override;
  std::vector<std::string> keys() const override;
  bool persistent() const { return db_ != nullptr; }

 private:
  PlainStore(std::string name) : name_(std::move(name)) {}
  bool exec(const char* sql, const std::string& key, const std::string* value);
  void trace(const std::string& what) const;

  std::string name_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value> values_;
};

}  // namespace rt::store
