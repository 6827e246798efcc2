#pragma once
// Little-endian writing and bounds-checked reading of the bundle body.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt::art::io {

// Any fault of the input; caught at the reader's top and turned into an error text.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Writer {
 public:
  std::vector<std::uint8_t> bytes;

  void u8(std::uint8_t v) { bytes.push_back(v); }
  void u16(std::uint16_t v) { raw(v); }
  void u32(std::uint32_t v) { raw(v); }
  void i32(std::int32_t v) { raw(static_cast<std::uint32_t>(v)); }
  void f64(double v) { raw(std::bit_cast<std::uint64_t>(v)); }
  void str(const std::string& s) {
    u32(static_cast<std::uint32_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void blob(std::span<const std::uint8_t> b) {
    u32(static_cast<std::uint32_t>(b.size()));
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  // Writes a u32 placeholder and returns its position, for lengths known later.
  std::size_t reserveU32() {
    u32(0);
    return bytes.size() - 4;
  }
  void patchU32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }

 private:
  template <class T>
  void raw(T v) {
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
};

class Reader {
 public:
  Reader(std::span<const std::uint8_t> data, std::size_t maxString) : data_(data), maxString_(maxString) {}

  std::size_t remaining() const { return data_.size() - pos_; }
  bool atEnd() const { return pos_ == data_.size(); }

  std::uint8_t u8() { return static_cast<std::uint8_t>(raw(1)); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(raw(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(raw(4)); }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  bool flag() {
    const auto v = u8();
    if (v > 1) throw FormatError("bad flag byte");
    return v == 1;
  }
  // Finite numbers only: nothing downstream has to think about NaN or infinity.
  double f64() {
    const double v = std::bit_cast<double>(raw(8));
    if (!std::isfinite(v)) throw FormatError("number not finite");
    return v;
  }
  std::string str() {
    const auto n = u32();
    if (n > maxString_) throw FormatError("string too long");
    auto b = take(n);
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
  }
  std::span<const std::uint8_t> take(std::size_t n) {
    if (n > remaining()) throw FormatError("truncated");
    auto s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
  }
  // A count whose items take at least minItemSize bytes each: rejects counts the data cannot hold
  // before anything is allocated for them.
  std::uint32_t count(std::uint64_t max, std::size_t minItemSize, const char* what) {
    const auto n = u32();
    if (n > max) throw FormatError(std::string("too many ") + what);
    if (minItemSize > 0 && n > remaining() / minItemSize) throw FormatError(std::string("truncated ") + what);
    return n;
  }

 private:
  std::uint64_t raw(std::size_t n) {
    auto b = take(n);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(b[i]) << (8 * i);
    return v;
  }
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  std::size_t maxString_;
};

}  // namespace rt::art::io
