#pragma once
// Writer of request bodies: <root name="command"> with one child per field, values escaped as
// XML text. Built by string so that every byte of the wire form is fixed.
#include <string>
#include <string_view>

enum class RootForm {
  A,  // <root name="cmd">
  B,  // <root name = "cmd">
};

inline constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

class XmlBody {
 public:
  XmlBody(std::string_view command, RootForm form, bool declaration = false);

  XmlBody& text(std::string_view name, std::string_view value);
  XmlBody& cdata(std::string_view name, std::string_view value);
  XmlBody& number(std::string_view name, unsigned long long value);
  XmlBody& number(std::string_view name, long long value);
  XmlBody& time(std::string_view name, double milliseconds);

  // The whole body; `tail` is written after the closing root tag.
  std::string str(std::string_view tail = "") const;

 private:
  std::string out_;
};

// "&", "<" and ">" become entity references; in attributes the double quote too.
std::string escapeXmlText(std::string_view value);
std::string escapeXmlAttribute(std::string_view value);
// One CDATA section per value; a "]]>" inside is split across two sections.
std::string cdataSection(std::string_view value);
// Shortest decimal form that reads back as the same number; whole numbers without a fraction.
std::string shortestDecimal(double value);
