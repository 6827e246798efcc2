#include "com/data/RequestContext.hpp"

#include <utility>

namespace {

RequestContextSource& source() {
  static RequestContextSource s;
  return s;
}

}  // namespace

void setRequestContextSource(RequestContextSource s) { source() = std::move(s); }

RequestContext currentRequestContext() {
  if (source()) return source()();
  return RequestContext{};
}

std::string joinUrl(const std::string& host, const std::string& path) {
  if (host.empty()) return path;
  if (host.back() == '/') return host + path;
  return host + "/" + path;
}
