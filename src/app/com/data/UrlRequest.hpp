#pragma once
// A request to the learning service as the builders hand it to a load queue.
#include <optional>
#include <string>

struct UrlRequest {
  std::string url;                  // already URI-encoded
  std::string method = "POST";      // "POST", or "GET" when a caller asks for it
  std::optional<std::string> body;  // the XML text; none for address-only requests
};
