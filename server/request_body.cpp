/*
 * Turns the raw text of a request into checked values. parseCommand tests size and encoding before
 * the XML reader sees the body, then tests the decoded name and fields again, since decoding can
 * create characters the raw bytes did not show. The number parsers are applied afterwards to
 * single field values and accept a text only as a whole. Failures come back as an empty optional
 * or a message, not as exceptions of their own.
 */
#include "request_body.hpp"

#include <cctype>
#include <charconv>
#include <cmath>

#include <pugixml.hpp>

namespace svc {

// A missing field and an empty one look alike here; has() tells them apart.
std::string Command::get(const std::string& field) const {
  auto it = fields.find(field);
  return it == fields.end() ? std::string() : it->second;
}

// Stricter than UTF-8 itself, as a NUL byte is refused too. The lead byte gives the number of
// continuation bytes, and each adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 0x29 =
// 0xE9.
bool isValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0) return false;
    if (c < 0x80) { ++i; continue; }
    size_t n;
    unsigned cp;
    if ((c & 0xE0) == 0xC0) { n = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { n = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { n = 3; cp = c & 0x07; }
    else return false;
    // The last continuation byte is at i + n, so a sequence cut off by the end of the text fails
    // before it is read.
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000)) return false;
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += n + 1;
  }
  return true;
}

// Counts the bytes that are not continuation bytes: "宝宝" has 6 bytes and counts 2. The result is a
// code point count only for valid UTF-8.
std::size_t utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (char ch : s)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  return n;
}

namespace {

std::string_view trim(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}

int digitValue(char ch, bool hex) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  // Setting bit 0x20 turns A to F into a to f, so one range test serves both cases.
  const char lower = static_cast<char>(ch | 0x20);
  if (hex && lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

}  // namespace

// Works on the raw body, before the XML reader decodes the references and their written form is
// lost.
bool characterReferencesValid(std::string_view body) {
  size_t i = 0;
  auto skipPast = [&](std::string_view end) {
    // An unclosed section skips to the end of the body; judging the markup is left to the XML
    // reader.
    const size_t at = body.find(end, i);
    i = at == std::string_view::npos ? body.size() : at + end.size();
  };
  while (i < body.size()) {
    if (body.compare(i, 9, "<![CDATA[") == 0) {  // references are not decoded in there
      i += 9;
      skipPast("]]>");
    } else if (body.compare(i, 4, "<!--") == 0) {
      i += 4;
      skipPast("-->");
    } else if (body.compare(i, 2, "&#") == 0) {
      i += 2;
      const bool hex = i < body.size() && (body[i] == 'x' || body[i] == 'X');
      if (hex) ++i;
      unsigned long long cp = 0;
      size_t digits = 0;
      for (; i < body.size() && body[i] != ';'; ++i, ++digits) {
        const int d = digitValue(body[i], hex);
        if (d < 0) return false;
        // Stops growing once past the limit, so a long run of digits cannot overflow and wrap back
        // into range. For a row of nines it halts at 9999999, which the range test below refuses.
        if (cp <= 0x10FFFF) cp = cp * (hex ? 16 : 10) + static_cast<unsigned>(d);
      }
      // Refuses "&#;" and a reference the body ends in before its semicolon.
      if (digits == 0 || i >= body.size()) return false;
      if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    } else {
      ++i;
    }
  }
  return true;
}

std::optional<unsigned long long> parseUnsigned(std::string_view text, unsigned long long max) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  unsigned long long v = 0;
  // from_chars takes neither a plus sign nor, for an unsigned type, a minus. Comparing p with the
  // end refuses leftovers such as "12a", and ec reports overflow.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || v > max) return std::nullopt;
  return v;
}

// Unlike parseUnsigned it accepts a leading minus and has no limit but the type's own.
std::optional<long long> parseInteger(std::string_view text) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  long long v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> parseMilliseconds(std::string_view text) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  double v = 0;
  // from_chars also reads "nan" and "inf". NaN would pass both range comparisons, hence the
  // isfinite test. Exponents are accepted, so "1e3" is 1000.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v) || v < 0 ||
      v > 1e12)
    return std::nullopt;
  return v;
}

std::variant<Command, std::string> parseCommand(std::string_view body) {
  if (body.size() > kMaxCommandBody) return std::string("请求数据过大");
  if (body.empty()) return std::string("请求数据为空");
  if (!isValidUtf8(body) || !characterReferencesValid(body)) return std::string("请求数据编码错误");
  pugi::xml_document doc;
  // parse_fragment makes the reader accept documents without a root element or with text at the
  // top level, so the loop below must enforce exactly one element and no text.
  const auto parsed = doc.load_buffer(body.data(), body.size(),
                                      pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
  if (!parsed) return std::string("请求数据格式错误");
  pugi::xml_node root;
  for (pugi::xml_node n : doc.children()) {
    if (n.type() == pugi::node_element) {
      if (root) return std::string("请求数据格式错误");
      root = n;
    } else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
      return std::string("请求数据格式错误");
    }
  }
  if (!root || std::string_view(root.name()) != "root") return std::string("请求数据格式错误");
  Command c;
  c.name = root.attribute("name").value();
  if (c.name.empty()) return std::string("缺少命令名");
  // Character references are decoded by the reader: "&#xD800;", "&#x110000;" or "&#0;" in a valid
  // body become a lone surrogate, a value past Unicode or a NUL that cuts a C string short.
  if (!isValidUtf8(c.name)) return std::string("请求数据编码错误");
  for (pugi::xml_node f : root.children()) {
    if (f.type() != pugi::node_element) continue;
    // A value may come in several sections (a "]]>" splits CDATA in two).
    std::string value;
    // Takes just the text directly under the field; text in nested elements is ignored.
    for (pugi::xml_node t : f.children())
      if (t.type() == pugi::node_pcdata || t.type() == pugi::node_cdata) value += t.value();
    if (!isValidUtf8(value)) return std::string("请求数据编码错误");
    c.fields.emplace(f.name(), std::move(value));
  }
  return c;
}

}  // namespace svc
