/*
 * Turns a school command into a request in two steps: getCmd writes the XML body with the current
 * Uid, and getUrlRequest supplies the school endpoint before XmlCommand builds the request.
 */
#include "com/data/XmlCommandSchool.hpp"

#include "com/data/RequestContext.hpp"
#include "com/data/XmlBody.hpp"
#include "com/data/XmlCommand.hpp"

std::string XmlCommandSchool::URL_School() {
  return joinUrl(currentRequestContext().serviceHost, "school.ashx");
}

UrlRequest XmlCommandSchool::getUrlRequest(const std::optional<std::string>& body,
                                           const std::optional<std::string>& endpoint,
                                           bool useGet) {
  // Resolved here because XmlCommand would send a missing endpoint to the main one.
  return XmlCommand::getUrlRequest(body, endpoint ? *endpoint : URL_School(), useGet);
}

UrlRequest XmlCommandSchool::getCmd(std::string_view command, std::string_view param,
                                    std::string_view endpoint) {
  const std::string body = XmlBody(command, RootForm::A)
                               .text("Uid", currentRequestContext().uid)
                               .text("Param", param)
                               .str();
  // An empty string must become no endpoint, or it would bypass the URL_School fallback.
  if (endpoint.empty()) return getUrlRequest(body);
  return getUrlRequest(body, std::string(endpoint));
}
