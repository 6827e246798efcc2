/*
 * Parses http(s) addresses with libcurl and decides which of them may be fetched. transportProblem
 * first has parseHttpUrl split the address, then judges user info, scheme and host, so
 * isLoopbackHost gets a host already in lower case and without brackets. joinUrl stands apart: it
 * works on plain text and checks nothing.
 */
#include "rt/net/url.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace rt::net {
namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// Copies curl's string so that its buffer can be freed here. An absent part and a failed read both
// come back as nullopt, which callers turn into a default or a refusal.
std::optional<std::string> part(CURLU* u, CURLUPart which, unsigned flags = 0) {
  char* out = nullptr;
  if (curl_url_get(u, which, &out, flags) != CURLUE_OK || !out) return std::nullopt;
  std::string s(out);
  curl_free(out);
  return s;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::optional<UrlParts> parseHttpUrl(std::string_view url) {
  // curl takes a C string and would stop at an embedded NUL, checking only the front of what the
  // caller holds.
  if (url.empty() || url.find('\0') != std::string_view::npos) return std::nullopt;
  // A scheme must be written out: curl would otherwise guess one for "example.com/x".
  const auto colon = url.find("://");
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string scheme = lower(std::string(url.substr(0, colon)));
  if (scheme != "http" && scheme != "https") return std::nullopt;

  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u) return std::nullopt;
  const std::string text(url);
  if (curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;

  UrlParts p;
  p.scheme = lower(part(u.get(), CURLUPART_SCHEME).value_or(""));
  if (p.scheme != scheme) return std::nullopt;
  auto host = part(u.get(), CURLUPART_HOST);
  if (!host || host->empty()) return std::nullopt;
  p.host = lower(*host);
  // curl keeps the brackets of an IPv6 host; "[::1]" becomes "::1", the spelling isLoopbackHost
  // compares with.
  if (p.host.size() > 2 && p.host.front() == '[' && p.host.back() == ']') {
    p.host.erase(0, 1);
    p.host.pop_back();
  }
  auto port = part(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  try {
    p.port = port ? std::stoi(*port) : 0;
  } catch (...) {
    return std::nullopt;
  }
  if (auto path = part(u.get(), CURLUPART_PATH); path && !path->empty()) p.path = std::move(*path);
  else p.path.assign(1, '/');
  p.query = part(u.get(), CURLUPART_QUERY).value_or("");
  p.hasUserInfo = part(u.get(), CURLUPART_USER).has_value() || part(u.get(), CURLUPART_PASSWORD).has_value();
  return p;
}

bool isLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "::1") return true;
  // Dotted IPv4 in 127.0.0.0/8, written plainly (curl normalises other spellings to this form).
  if (host.substr(0, 4) != "127.") return false;
  int dots = 0, digits = 0;
  for (char c : host) {
    if (c == '.') {
      if (digits == 0) return false;
      ++dots;
      digits = 0;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      if (++digits > 3) return false;
    } else {
      return false;
    }
  }
  return dots == 3 && digits > 0;
}

std::string transportProblem(std::string_view url) {
  auto p = parseHttpUrl(url);
  if (!p) return "not an absolute http(s) address";
  if (p->hasUserInfo) return "user info inside the address";
  if (p->scheme == "http" && !isLoopbackHost(p->host)) return "plain http is allowed for loopback hosts only";
  return "";
}

std::string joinUrl(std::string_view root, std::string_view path) {
  std::string out(root);
  if (path.empty()) return out;
  const bool rootSlash = !out.empty() && out.back() == '/';
  const bool pathSlash = path.front() == '/';
  // "a/" and "/b" lose one slash, "a" and "b" gain one; an empty root adds none, so the path stays
  // as given.
  if (rootSlash && pathSlash) out.pop_back();
  else if (!rootSlash && !pathSlash && !out.empty()) out.push_back('/');
  out.append(path);
  return out;
}

}  // namespace rt::net
