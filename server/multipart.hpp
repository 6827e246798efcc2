#pragma once
// A multipart/form-data reader that accepts a preamble before the first delimiter (the client
// sends a CR LF there, which RFC 2046 allows).
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace svc {

struct FormPart {
  std::string filename;  // empty for plain fields
  std::string contentType;
  std::string content;
};

// The boundary parameter of a multipart/form-data content type, or none.
std::optional<std::string> multipartBoundary(std::string_view contentType);
// Parts by name (the first of each name); none when the body is malformed.
// None when the form is malformed or a part's content is longer than `maxPart` bytes.
std::optional<std::map<std::string, FormPart>> parseMultipart(std::string_view body, std::string_view boundary,
                                                              std::size_t maxPart);

}  // namespace svc
