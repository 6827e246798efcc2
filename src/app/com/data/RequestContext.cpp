/*
 * Supplies the request builders with a snapshot of sign-in values and endpoints. An installed
 * source takes over completely; otherwise each call copies the current globals, so a snapshot does
 * not follow later changes.
 */
#include "com/data/RequestContext.hpp"

#include <utility>

#include "com/data/GlobalData.hpp"

namespace {

// Held in a function-local static, so it exists before its first use.
RequestContextSource& source() {
  static RequestContextSource s;
  return s;
}

}  // namespace

void setRequestContextSource(RequestContextSource s) { source() = std::move(s); }

RequestContext currentRequestContext() {
  if (source()) return source()();
  RequestContext c;
  c.userOpenID = GlobalData::UserOpenID;
  c.userSession = GlobalData::UserSession;
  c.uid = GlobalData::UID;
  c.comeFrom = GlobalData::ComeFrom;
  c.mainEndpoint = GlobalData::Url_KVRX;
  c.mathsEndpoint = Mark::POST_URL;
  c.siblingEndpoint = GlobalData::URL_ZV;
  c.headUploadEndpoint = GlobalData::Url_HeadUpload;
  c.serviceHost = GlobalData::serviceHost;
  return c;
}

std::string joinUrl(const std::string& host, const std::string& path) {
  if (host.empty()) return path;
  if (host.back() == '/') return host + path;
  return host + "/" + path;
}
