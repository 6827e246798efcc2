/*
 * Keeps one named set of values in memory and mirrors it to rows of a SQLite table. Opening reads
 * this store's rows into values_; from then on reads are answered from that map alone, and each
 * change goes to the map first and then, through exec(), to the database. A null db_ marks a store
 * without a database: reads and changes still work in memory, while writes report false.
 */
#include "rt/store/plain_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

namespace rt::store {

std::unique_ptr<PlainStore> PlainStore::open(const std::filesystem::path& dbFile, const std::string& name) {
  std::unique_ptr<PlainStore> s(new PlainStore(name));
  std::error_code ec;
  if (dbFile.has_parent_path()) std::filesystem::create_directories(dbFile.parent_path(), ec);
  // The user's alone (SQLite gives its journal the same mode); an older, looser file is tightened.
  const int fd = ::open(dbFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    // Drops the group and other bits and keeps the owner's: 0644 & 077 is 044, not zero, so the
    // mode becomes 0644 & 0700 = 0600.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) ::fchmod(fd, st.st_mode & 0700);
    ::close(fd);
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(dbFile.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    s->trace(std::string("cannot open ") + dbFile.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
    // SQLite can hand back a handle even when opening fails, and that handle must be closed too;
    // closing null does nothing.
    sqlite3_close(db);
    return s;
  }
  sqlite3_busy_timeout(db, 2000);
  // Runs at each open, hence IF NOT EXISTS. The primary key is also what the upsert in set() names
  // in ON CONFLICT.
  const char* setup =
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS kv(store TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
      " PRIMARY KEY(store, key));";
  char* err = nullptr;
  if (sqlite3_exec(db, setup, nullptr, nullptr, &err) != SQLITE_OK) {
    s->trace(std::string("cannot prepare ") + dbFile.string() + ": " + (err ? err : "?"));
    sqlite3_free(err);
    sqlite3_close(db);
    return s;
  }
  // From here the store owns the connection and its destructor closes it; the failure paths above
  // close it themselves and leave db_ null.
  s->db_ = db;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv WHERE store = ?1", -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      if (!k || !v) continue;
      auto parsed = Value::fromJson(v);
      // A skipped row stays in the table but not in values_, so keys() leaves it out and a later
      // set() of that key overwrites it.
      if (parsed) s->values_[k] = std::move(*parsed);
      else s->trace(std::string("unreadable value under key ") + k + " skipped");
    }
  }
  sqlite3_finalize(st);
  return s;
}

PlainStore::~PlainStore() { sqlite3_close(db_); }

void PlainStore::trace(const std::string& what) const { std::cerr << "store " << name_ << ": " << what << '\n'; }

bool PlainStore::exec(const char* sql, const std::string& key, const std::string* value) {
  if (!db_) {
    trace("flush failed: no database");
    return false;
  }
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(st, 1, name_.c_str(), static_cast<int>(name_.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) sqlite3_bind_text(st, 3, value->c_str(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(st);
  }
  // Also reached when preparing failed: st is null then, which finalize accepts.
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE && rc != SQLITE_OK) {
    trace(std::string("flush failed: ") + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

std::optional<Value> PlainStore::get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool PlainStore::set(const std::string& key, Value value) {
  // Serialized first, because the next step moves value away.
  const std::string json = value.toJson();
  values_[key] = std::move(value);
  return exec("INSERT INTO kv(store, key, value) VALUES(?1, ?2, ?3)"
              " ON CONFLICT(store, key) DO UPDATE SET value = excluded.value",
              key, &json);
}

bool PlainStore::remove(const std::string& key) {
  if (values_.erase(key) == 0) return false;
  return exec("DELETE FROM kv WHERE store = ?1 AND key = ?2", key, nullptr);
}

std::vector<std::string> PlainStore::keys() const {
  std::vector<std::string> out;
  for (auto& [k, v] : values_) out.push_back(k);
  return out;
}

}  // namespace rt::store
