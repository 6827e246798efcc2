/*
 * Converts Value trees to JSON text and back. write() and Parser::value() mirror each other, both
 * calling themselves for nested elements. toJson() collects the text in one string passed down the
 * recursion; fromJson() moves a single position through the text and gives up at the first error,
 * with no partial result. The accessors answer a request for the wrong kind with shared empty
 * constants instead of failing.
 */
#include "rt/store/value.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "rt/text/utf8.hpp"

namespace rt::store {
namespace {

const Value::List kEmptyList;
const Value::Record kEmptyRecord;
const Value kNull;

void writeString(std::string& out, const std::string& s) {
  out.push_back('"');
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(static_cast<char>(c));  // UTF-8 passes through
        }
    }
  }
  out.push_back('"');
}

void write(std::string& out, const Value& v) {
  if (v.isNull()) out += "null";
  else if (v.isBool()) out += v.asBool() ? "true" : "false";
  else if (v.isNumber()) {
    double d = v.asNumber();
    // JSON has no spelling for infinity or NaN, so such a number reads back as null.
    if (!std::isfinite(d)) {
      out += "null";
      return;
    }
    // Room enough: the shortest form of a double takes at most 24 characters. 0.1 gives 0.1 and
    // 3.0 gives 3.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, d);  // shortest form that round-trips
    out.append(buf, res.ptr);
  } else if (v.isString()) writeString(out, v.asString());
  else if (v.isList()) {
    out.push_back('[');
    bool first = true;
    for (auto& x : v.asList()) {
      if (!first) out.push_back(',');
      first = false;
      write(out, x);
    }
    out.push_back(']');
  } else {
    out.push_back('{');
    bool first = true;
    for (auto& [k, x] : v.asRecord()) {
      if (!first) out.push_back(',');
      first = false;
      writeString(out, k);
      out.push_back(':');
      write(out, x);
    }
    out.push_back('}');
  }
}

// A recursive-descent parser. i is the next unread byte and never passes the end of s. Apart from
// lit(), which advances only on a match, the methods do not put i back after a failure, so a
// failure has to end the whole parse.
struct Parser {
  std::string_view s;
  size_t i = 0;
  int depth = 0;

  void ws() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
  }
  bool lit(std::string_view w) {
    if (s.substr(i, w.size()) != w) return false;
    i += w.size();
    return true;
  }
  // Takes exactly four digits, shifting in four bits for each: 00e9 goes 0, 0, 0xe, 0xe9.
  bool hex4(unsigned& cp) {
    if (i + 4 > s.size()) return false;
    cp = 0;
    for (int k = 0; k < 4; ++k) {
      char c = s[i++];
      cp <<= 4;
      if (c >= '0' && c <= '9') cp |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') cp |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') cp |= static_cast<unsigned>(c - 'A' + 10);
      else return false;
    }
    return true;
  }
  std::optional<std::string> str() {
    if (i >= s.size() || s[i] != '"') return std::nullopt;
    ++i;
    std::string out;
    while (i < s.size()) {
      char c = s[i++];
      if (c == '"') return out;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (i >= s.size()) return std::nullopt;
      char e = s[i++];
      switch (e) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          unsigned cp;
          if (!hex4(cp)) return std::nullopt;
          if (cp >= 0xD800 && cp < 0xDC00 && lit("\\u")) {
            unsigned lo;
            if (!hex4(lo) || lo < 0xDC00 || lo > 0xDFFF) return std::nullopt;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          }
          appendUtf8(out, cp);
          break;
        }
        default: return std::nullopt;
      }
    }
    return std::nullopt;
  }
  std::optional<Value> value() {
    // Bounds the recursion, and with it the stack: a 65th level of nesting fails.
    if (++depth > 64) return std::nullopt;
    // Lowers depth on every return below, so siblings do not add up: [1,2,3] reaches depth 2, not
    // 4.
    struct Leave {
      int& d;
      ~Leave() { --d; }
    } leave{depth};
    ws();
    if (i >= s.size()) return std::nullopt;
    char c = s[i];
    if (lit("null")) return Value();
    if (lit("true")) return Value(true);
    if (lit("false")) return Value(false);
    if (c == '"') {
      auto t = str();
      if (!t) return std::nullopt;
      return Value(std::move(*t));
    }
    if (c == '[') {
      ++i;
      Value::List list;
      ws();
      if (i < s.size() && s[i] == ']') {
        ++i;
        return Value(std::move(list));
      }
      // A comma leads straight to another value(), so [1,] fails: a closing bracket starts no
      // value.
      for (;;) {
        auto v = value();
        if (!v) return std::nullopt;
        list.push_back(std::move(*v));
        ws();
        if (i < s.size() && s[i] == ',') { ++i; continue; }
        if (i < s.size() && s[i] == ']') { ++i; return Value(std::move(list)); }
        return std::nullopt;
      }
    }
    if (c == '{') {
      ++i;
      Value::Record rec;
      ws();
      if (i < s.size() && s[i] == '}') {
        ++i;
        return Value(std::move(rec));
      }
      for (;;) {
        ws();
        auto k = str();
        if (!k) return std::nullopt;
        ws();
        if (i >= s.size() || s[i] != ':') return std::nullopt;
        ++i;
        auto v = value();
        if (!v) return std::nullopt;
        // A repeated key keeps its last value: {"a":1,"a":2} gives 2.
        rec[std::move(*k)] = std::move(*v);
        ws();
        if (i < s.size() && s[i] == ',') { ++i; continue; }
        if (i < s.size() && s[i] == '}') { ++i; return Value(std::move(rec)); }
        return std::nullopt;
      }
    }
    // JSON numbers only: from_chars also reads "inf" and "nan", which would not write back.
    const size_t digit = i < s.size() && s[i] == '-' ? i + 1 : i;
    if (digit >= s.size() || s[digit] < '0' || s[digit] > '9') return std::nullopt;
    double d = 0;
    auto res = std::from_chars(s.data() + i, s.data() + s.size(), d);
    // A number beyond the range of a double, such as 1e999, is an error here and does not become
    // infinity.
    if (res.ec != std::errc() || res.ptr == s.data() + i) return std::nullopt;
    i = static_cast<size_t>(res.ptr - s.data());
    return Value(d);
  }
};

}  // namespace

const Value::List& Value::asList() const { return isList() ? std::get<List>(v_) : kEmptyList; }
const Value::Record& Value::asRecord() const { return isRecord() ? std::get<Record>(v_) : kEmptyRecord; }

// Never inserts. A missing key and a non-record both give null, so v["a"]["b"] needs no checks in
// between, but a stored null looks the same as an absent key.
const Value& Value::operator[](const std::string& key) const {
  if (!isRecord()) return kNull;
  auto& r = std::get<Record>(v_);
  auto it = r.find(key);
  return it == r.end() ? kNull : it->second;
}

std::string Value::toJson() const {
  std::string out;
  write(out, *this);
  return out;
}

std::optional<Value> Value::fromJson(std::string_view text) {
  Parser p{text};
  auto v = p.value();
  if (!v) return std::nullopt;
  p.ws();
  // Only whitespace may follow the value: for "1 2" the parser stops at position 2 of 3, so the
  // text is refused.
  if (p.i != text.size()) return std::nullopt;
  return v;
}

}  // namespace rt::store
