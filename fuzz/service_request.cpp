// What the local learning service reads: the XML command, the multipart upload form (whose parts
// never pass their cap) and the request head's rules (a compressed body or another site's Origin
// is never let through).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "multipart.hpp"
#include "request_body.hpp"
#include "request_rules.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  svc::parseCommand(body);
  svc::isValidUtf8(body);
  svc::utf8Length(body);
  svc::parseUnsigned(body, 1000000);
  svc::parseInteger(body);
  svc::parseMilliseconds(body);
  svc::characterReferencesValid(body);

  // Head fields: lines of the input, each present or not by a bit of the first byte.
  if (!body.empty()) {
    std::string_view rest = body.substr(1);
    std::optional<std::string> field[7];
    for (int k = 0; k < 7; ++k) {
      const size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      if (static_cast<unsigned char>(body[0]) & (1u << k)) field[k] = std::string(line);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const svc::RequestHead head{field[0].value_or("POST"), field[1].value_or("/main.ashx"), field[2], field[3],
                                field[4], field[5], field[6]};
    const std::vector<std::string> own = {"http://127.0.0.1:8080"};
    const auto refusal = svc::refuseHead(head, own);
    if (head.contentEncoding && (!refusal || refusal->status != 415)) __builtin_trap();
    if (head.origin && svc::originOf(*head.origin) != svc::originOf(own[0]) && !refusal) __builtin_trap();
    svc::originOf(body);
  }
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
