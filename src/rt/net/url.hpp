#pragma once
// URL parsing and the transport rule shared by the settings, the HTTP client and the loader.
// Parsing is libcurl's (curl_url), so that what we check is exactly what curl will connect to.
#include <optional>
#include <string>
#include <string_view>

namespace rt::net {

struct UrlParts {
  std::string scheme;  // lower case: "http", "https"
  std::string host;    // lower case; IPv6 without brackets
  int port = 0;        // explicit or the scheme's default
  std::string path;    // "/" at least
  std::string query;   // without "?"
  bool hasUserInfo = false;
};

// Absolute http(s) URLs only; anything else (other schemes, relative text, garbage) is nullopt.
std::optional<UrlParts> parseHttpUrl(std::string_view url);

// "localhost", 127.0.0.0/8 and ::1.
bool isLoopbackHost(std::string_view host);

// The transport rule: https anywhere (certificates are checked), plain http only to loopback
// hosts, never user info inside the address. Returns "" when allowed, else the reason.
std::string transportProblem(std::string_view url);
inline bool isAllowedTransport(std::string_view url) { return transportProblem(url).empty(); }

// Joins a root and a path with exactly one "/" between them ("" path gives the root unchanged).
std::string joinUrl(std::string_view root, std::string_view path);

}  // namespace rt::net
