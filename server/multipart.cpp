/*
 * Splits a multipart/form-data body into its named parts. multipartBoundary takes the boundary out
 * of the content type, and parseMultipart then walks the body from one delimiter to the next,
 * reading each part's header lines and copying its content. Both pick values out of header lines
 * with parameter(). A form is taken whole or not at all: one malformed, nameless or oversized part
 * discards the parts already read.
 */
#include "multipart.hpp"

#include <algorithm>
#include <cctype>

namespace svc {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The value of `key="..."` (or unquoted) in a header line.
std::optional<std::string> parameter(std::string_view line, std::string_view key) {
  // The search runs on a lowercased copy of equal length, so its positions also fit the original
  // line. The value is cut from the original and keeps its case, which matters for boundaries.
  const std::string l = lower(line);
  size_t pos = 0;
  while ((pos = l.find(lower(key) + "=", pos)) != std::string::npos) {
    // Stops "name=" from matching inside "filename=". In `form-data; filename="a"; name="b"` the
    // first hit follows an "e" and is skipped, so the result is b.
    const bool boundaryOk = pos == 0 || l[pos - 1] == ';' || l[pos - 1] == ' ';
    size_t v = pos + key.size() + 1;
    if (!boundaryOk) {
      pos = v;
      continue;
    }
    if (v < line.size() && line[v] == '"') {
      const size_t end = line.find('"', v + 1);
      if (end == std::string_view::npos) return std::nullopt;
      return std::string(line.substr(v + 1, end - v - 1));
    }
    size_t end = line.find(';', v);
    if (end == std::string_view::npos) end = line.size();
    std::string_view value = line.substr(v, end - v);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    return std::string(value);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> multipartBoundary(std::string_view contentType) {
  if (lower(contentType).rfind("multipart/form-data", 0) != 0) return std::nullopt;
  auto b = parameter(contentType, "boundary");
  // 70 characters is the longest boundary the standard allows.
  if (!b || b->empty() || b->size() > 70) return std::nullopt;
  return b;
}

std::optional<std::map<std::string, FormPart>> parseMultipart(std::string_view body, std::string_view boundary,
                                                              std::size_t maxPart) {
  const std::string delimiter = "--" + std::string(boundary);
  // The CR LF before a delimiter belongs to the delimiter, so it is not counted as part of the
  // content.
  const std::string next = "\r\n" + delimiter;
  // First delimiter: at the very start, or after a preamble ending in CR LF.
  size_t pos;
  if (body.substr(0, delimiter.size()) == delimiter) pos = delimiter.size();
  else if (size_t f = body.find(next); f != std::string_view::npos) pos = f + next.size();
  else return std::nullopt;

  std::map<std::string, FormPart> parts;
  for (;;) {
    if (body.substr(pos, 2) == "--") return parts;  // closing delimiter
    // Also refuses a line that merely begins with the delimiter, such as one with a longer
    // boundary.
    if (body.substr(pos, 2) != "\r\n") return std::nullopt;
    pos += 2;
    const size_t headersEnd = body.find("\r\n\r\n", pos);
    if (headersEnd == std::string_view::npos) return std::nullopt;
    std::string_view headers = body.substr(pos, headersEnd - pos);
    const size_t contentStart = headersEnd + 4;
    const size_t contentEnd = body.find(next, contentStart);
    if (contentEnd == std::string_view::npos) return std::nullopt;

    FormPart part;
    std::optional<std::string> name;
    size_t lineStart = 0;
    // After the last line lineEnd equals the size and lineStart becomes size + 2, which ends the
    // loop.
    while (lineStart <= headers.size()) {
      size_t lineEnd = headers.find("\r\n", lineStart);
      if (lineEnd == std::string_view::npos) lineEnd = headers.size();
      const std::string_view line = headers.substr(lineStart, lineEnd - lineStart);
      const std::string l = lower(line);
      if (l.rfind("content-disposition:", 0) == 0) {
        name = parameter(line, "name");
        part.filename = parameter(line, "filename").value_or("");
      } else if (l.rfind("content-type:", 0) == 0) {
        std::string_view v = line.substr(13);
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        part.contentType = std::string(v);
      }
      lineStart = lineEnd + 2;
    }
    // The size is tested before the content is copied.
    if (!name || contentEnd - contentStart > maxPart) return std::nullopt;
    part.content = std::string(body.substr(contentStart, contentEnd - contentStart));
    parts.emplace(*name, std::move(part));
    // Lands just behind the next delimiter, where the loop expects "--" or CR LF.
    pos = contentEnd + next.size();
  }
}

}  // namespace svc
