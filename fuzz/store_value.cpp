// Stored values are JSON on disk, which anyone can edit: parse, and a parsed value must write
// back to JSON that reads as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rt/store/value.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto value = rt::store::Value::fromJson(text);
  if (!value) return 0;
  auto again = rt::store::Value::fromJson(value->toJson());
  if (!again || !(*again == *value)) std::abort();
  return 0;
}
