#pragma once
// The outcome of fetching bytes, from the network or from the package folder.
#include <cstdint>
#include <string>
#include <vector>

namespace rt::net {

using Bytes = std::vector<std::uint8_t>;

enum class FetchError {
  None,
  BadAddress,  // not a loadable address, or refused by the transport rule / package sandbox
  NotFound,    // package file missing
  Network,     // refused connection, reset, DNS failure, I/O error
  Security,    // certificate or TLS failure
  Timeout,     // connect or total timeout
  Status,      // the server answered with a status outside 200-299
  TooLarge,    // the reply exceeded the size cap
  Content,     // the bytes arrived but the item could not make its content of them
};

const char* toString(FetchError e);

struct FetchResult {
  bool ok = false;
  int status = 0;  // HTTP status; 0 when none was received (and for package files)
  FetchError error = FetchError::None;
  std::string message;  // for traces and tests; never holds a request body
  Bytes body;
  std::string contentType;
};

inline std::string toText(const Bytes& b) { return std::string(b.begin(), b.end()); }
inline Bytes toBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

}  // namespace rt::net
