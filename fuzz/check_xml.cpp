// Both reply checks: the start-up screens' over the reply text, and the maths loader's over the
// reply as the queue parses an "xml" item. Any reply gives a result, never a throw or a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "com/data/CheckXml.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  CheckXml(reply);
  leadingIntegerIsNonZero(reply);
  pugi::xml_document doc;
  if (doc.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto)) replyStopsBatch(doc);
  return 0;
}
