#pragma once
// The values the local stores keep: null, booleans, numbers, strings, and small lists and records
// of these. Stored as JSON text, so a value reads back exactly as it was written (numbers are
// 64-bit reals, written with enough digits to round-trip).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt::store {

class Value {
 public:
  using List = std::vector<Value>;
  using Record = std::map<std::string, Value>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v_(b) {}
  Value(double d) : v_(d) {}
  Value(int i) : v_(static_cast<double>(i)) {}
  Value(long i) : v_(static_cast<double>(i)) {}
  Value(long long i) : v_(static_cast<double>(i)) {}
  Value(unsigned i) : v_(static_cast<double>(i)) {}
  Value(unsigned long i) : v_(static_cast<double>(i)) {}
  Value(unsigned long long i) : v_(static_cast<double>(i)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(List l) : v_(std::move(l)) {}
  Value(Record r) : v_(std::move(r)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
  bool isBool() const { return std::holds_alternative<bool>(v_); }
  bool isNumber() const { return std::holds_alternative<double>(v_); }
  bool isString() const { return std::holds_alternative<std::string>(v_); }
  bool isList() const { return std::holds_alternative<List>(v_); }
  bool isRecord() const { return std::holds_alternative<Record>(v_); }

  // Typed reads; the fallback when the value is of another kind.
  bool asBool(bool fallback = false) const { return isBool() ? std::get<bool>(v_) : fallback; }
  double asNumber(double fallback = 0) const { return isNumber() ? std::get<double>(v_) : fallback; }
  std::string asString(const std::string& fallback = "") const { return isString() ? std::get<std::string>(v_) : fallback; }
  const List& asList() const;
  const Record& asRecord() const;
  // A record's field (null when absent or not a record).
  const Value& operator[](const std::string& key) const;

  std::string toJson() const;
  static std::optional<Value> fromJson(std::string_view text);

  friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

 private:
  std::variant<std::monostate, bool, double, std::string, List, Record> v_;
};

}  // namespace rt::store
