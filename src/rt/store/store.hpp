#pragma once
// A persistent key-value store of the application. Reads come from memory; every write is
// flushed to disk at once. A write that cannot be flushed is traced to stderr and reported by the
// return value; the value stays in the open store for the rest of the run.
#include <optional>
#include <string>
#include <vector>

#include "rt/store/value.hpp"

namespace rt::store {

class Store {
 public:
  virtual ~Store() = default;
  virtual const std::string& name() const = 0;
  virtual std::optional<Value> get(const std::string& key) const = 0;
  virtual bool set(const std::string& key, Value value) = 0;  // false: not flushed
  virtual bool remove(const std::string& key) = 0;            // false: not flushed (or absent)
  virtual std::vector<std::string> keys() const = 0;
  // Several values in one write: a store that can, flushes them together, so that a crash leaves
  // all of them or none (the protected store does; the default writes them one by one).
  virtual bool setAll(const Value::Record& values) {
    bool ok = true;
    for (const auto& [k, v] : values) ok = set(k, v) && ok;
    return ok;
  }
  bool has(const std::string& key) const { return get(key).has_value(); }
};

}  // namespace rt::store
