#pragma once
// What the service refuses from a request's head alone, before its body is read:
// - any Content-Encoding (the client never compresses, and an inflated body would pass the size
//   check the transport applies to what arrives) and chunked bodies (only a stated length is
//   capped before reading);
// - an Origin or Referer other than the service's own: web pages in the family's browser must not
//   reach commands that name a child by Uid alone;
// - content types the client never sends to the endpoint: commands come as a form-encoded or XML
//   text, the avatar upload as multipart/form-data and nothing else does.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace svc {

inline constexpr const char* kUploadPath = "/upface.ashx";

struct RequestHead {
  std::string method, path;
  std::optional<std::string> contentEncoding, transferEncoding, contentType, origin, referer;
};

struct Refusal {
  int status = 0;
  std::string message;
};

// `ownOrigins`: "http://host:port" forms the service answers as.
std::optional<Refusal> refuseHead(const RequestHead& head, const std::vector<std::string>& ownOrigins);

// "scheme://host[:port]" of an absolute address, lowercased; none when it has no such part.
std::optional<std::string> originOf(std::string_view url);

}  // namespace svc
