// Bodies the local learning service reads: the XML command and the multipart upload form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "multipart.hpp"
#include "request_body.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  svc::parseCommand(body);
  svc::isValidUtf8(body);
  svc::utf8Length(body);
  svc::parseUnsigned(body, 1000000);
  svc::parseInteger(body);
  svc::parseMilliseconds(body);
  // A first line names the content type; the rest is the form under its boundary.
  const auto newline = body.find('\n');
  if (newline == std::string_view::npos) return 0;
  if (auto boundary = svc::multipartBoundary(body.substr(0, newline))) {
    constexpr std::size_t kCap = 64;
    if (const auto parts = svc::parseMultipart(body.substr(newline + 1), *boundary, kCap))
      for (const auto& [name, part] : *parts)
        if (part.content.size() > kCap) __builtin_trap();
  }
  return 0;
}
