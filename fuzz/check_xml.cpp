// Reply check of the start-up screens: any reply text gives a result, never a throw or a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "com/data/CheckXml.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  CheckXml(reply);
  leadingIntegerIsNonZero(reply);
  return 0;
}
