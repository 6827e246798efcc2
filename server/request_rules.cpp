/*
 * Decides from a request's head alone whether to refuse it, and with which status and message.
 * refuseHead runs its tests in a fixed order and the first failure is the answer. Origin and
 * Referer are reduced by originOf to scheme, host and port, as are the service's own addresses, so
 * different spellings of one address compare equal.
 */
#include "request_rules.hpp"

#include <algorithm>
#include <cctype>

namespace svc {

namespace {

const std::vector<std::string_view> kCommandPaths = {"/main.ashx", "/safety.ashx", "/durudo.ashx", "/school.ashx"};
const std::vector<std::string_view> kCommandTypes = {"application/x-www-form-urlencoded", "text/xml",
                                                     "application/xml"};

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The media type without parameters, lowercased.
std::string mediaType(std::string_view type) {
  // Without a semicolon find gives npos and the whole text is kept. "Text/XML; charset=utf-8"
  // becomes "text/xml".
  type = type.substr(0, type.find(';'));
  while (!type.empty() && std::isspace(static_cast<unsigned char>(type.front()))) type.remove_prefix(1);
  while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back()))) type.remove_suffix(1);
  return lower(type);
}

bool contains(const std::vector<std::string_view>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// An address with no readable origin, such as the Origin value "null", counts as foreign.
bool own(const std::optional<std::string>& origin, const std::vector<std::string>& ownOrigins) {
  if (!origin) return false;
  return std::any_of(ownOrigins.begin(), ownOrigins.end(),
                     [&](const std::string& o) { return originOf(o) == origin; });
}

}  // namespace

std::optional<std::string> originOf(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos || scheme == 0) return std::nullopt;
  const size_t hostEnd = url.find_first_of("/?#", scheme + 3);
  const std::string_view origin = url.substr(0, hostEnd);
  if (origin.size() == scheme + 3) return std::nullopt;
  std::string out = lower(origin);
  // The default port is the same origin written short.
  auto strip = [&](std::string_view prefix, std::string_view port) {
    if (out.rfind(prefix, 0) == 0 && out.size() > prefix.size() + port.size() && out.ends_with(port))
      out.resize(out.size() - port.size());
  };
  strip("http://", ":80");
  strip("https://", ":443");
  return out;
}

// The encoding and origin tests apply to every method. Origin and Referer are checked only if
// present, so a request that sends neither passes them.
std::optional<Refusal> refuseHead(const RequestHead& head, const std::vector<std::string>& ownOrigins) {
  if (head.contentEncoding) return Refusal{415, "请求数据不能压缩"};
  if (head.transferEncoding) return Refusal{411, "请求数据须注明长度"};
  if (head.origin && !own(originOf(*head.origin), ownOrigins)) return Refusal{403, "请求来源不符"};
  if (head.referer && !own(originOf(*head.referer), ownOrigins)) return Refusal{403, "请求来源不符"};
  if (head.method != "POST") return std::nullopt;
  // A missing content type becomes an empty string, which is refused on the upload and command
  // paths; other paths take any type.
  const std::string type = mediaType(head.contentType.value_or(""));
  if (head.path == kUploadPath) {
    if (type != "multipart/form-data") return Refusal{415, "上传数据格式错误"};
  } else if (contains(kCommandPaths, head.path) && !contains(kCommandTypes, type)) {
    return Refusal{415, "请求数据类型不符"};
  }
  return std::nullopt;
}

}  // namespace svc
