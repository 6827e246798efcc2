// The XML readers of service replies, fed as the loader hands them over (parsed with pugixml's
// defaults, encoding detected): login UserInfo, the ads list, the login hint, the learning state.
// The heartbeat and the resource loader's check read their fields inline in their screens, after
// the same parse; CheckXml runs over the text here as the start-up screens do.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "com/data/CheckXml.hpp"
#include "com/module/boot/AccountFields.hpp"
#include "com/module/durudo/LearningState.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckXml(text);
  AccountFields::hintFrame(text);
  LearningState::toUnsigned(text);
  pugi::xml_document reply;
  if (!reply.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto)) return 0;
  AccountFields::apply(reply, "kid01", "secret");
  AccountFields::readAds(&reply);
  LearningState::apply(reply);
  return 0;
}
