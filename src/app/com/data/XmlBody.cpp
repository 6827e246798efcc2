/*
 * Builds the XML text of a request by appending to one string. The constructor opens the root,
 * each field call appends a child and returns the same object for chaining, and str() closes a
 * copy. Children therefore stand in call order. Values are escaped or wrapped in CDATA, but
 * element names are written as given, so callers must pass valid ones.
 */
#include "com/data/XmlBody.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

// One pass over the input, so the "&" of an entity just written is not escaped again. Input that
// already holds an entity is escaped once more: "&lt;" becomes "&amp;lt;".
std::string escapeXmlText(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string escapeXmlAttribute(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    if (c == '"') out += "&quot;";
    else out += escapeXmlText(std::string_view(&c, 1));
  }
  return out;
}

std::string cdataSection(std::string_view value) {
  std::string out = "<![CDATA[";
  for (size_t pos = 0;;) {
    const size_t end = value.find("]]>", pos);
    if (end == std::string_view::npos) {
      out.append(value.substr(pos));
      break;
    }
    // "]]" closes this section, ">" opens the next one.
    out.append(value.substr(pos, end - pos));
    // For "a]]>b" the first section holds "a]]" and the second holds ">b", so a reader that joins
    // the sections gets the value back.
    out += "]]]]><![CDATA[>";
    pos = end + 3;
  }
  out += "]]>";
  return out;
}

std::string shortestDecimal(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Also catches negative zero, which to_chars would write as "-0".
  if (value == 0) return "0";
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  if (res.ec != std::errc()) return "0";
  return std::string(buf, res.ptr);
}

XmlBody::XmlBody(std::string_view command, RootForm form, bool declaration) {
  if (declaration) out_ = kXmlDeclaration;
  out_ += form == RootForm::A ? "<root name=\"" : "<root name = \"";
  out_ += escapeXmlAttribute(command);
  out_ += "\">";
}

XmlBody& XmlBody::text(std::string_view name, std::string_view value) {
  out_ += '<';
  out_ += name;
  out_ += '>';
  out_ += escapeXmlText(value);
  out_ += "</";
  out_ += name;
  out_ += '>';
  return *this;
}

XmlBody& XmlBody::cdata(std::string_view name, std::string_view value) {
  out_ += '<';
  out_ += name;
  out_ += '>';
  out_ += cdataSection(value);
  out_ += "</";
  out_ += name;
  out_ += '>';
  return *this;
}

XmlBody& XmlBody::number(std::string_view name, unsigned long long value) {
  return text(name, std::to_string(value));
}

XmlBody& XmlBody::number(std::string_view name, long long value) {
  return text(name, std::to_string(value));
}

XmlBody& XmlBody::time(std::string_view name, double milliseconds) {
  return text(name, shortestDecimal(milliseconds));
}

// Works on a copy and leaves the root open in out_, so fields can still be added afterwards and
// str() called again.
std::string XmlBody::str(std::string_view tail) const {
  std::string s = out_;
  s += "</root>";
  s += tail;
  return s;
}
