#pragma once
// Builders of the school commands (homework run): form A root, no declaration, Uid and Param.
#include <optional>
#include <string>
#include <string_view>

#include "com/data/UrlRequest.hpp"

class XmlCommandSchool {
 public:
  XmlCommandSchool() = delete;

  // "school.ashx" on the service host.
  static std::string URL_School();

  static UrlRequest getUrlRequest(const std::optional<std::string>& body,
                                  const std::optional<std::string>& endpoint = std::nullopt,
                                  bool useGet = false);
  // Endpoint "" = the school endpoint.
  static UrlRequest getCmd(std::string_view command, std::string_view param = "",
                           std::string_view endpoint = "");
};
