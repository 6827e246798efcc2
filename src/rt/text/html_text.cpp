/*
 * Turns a small HTML subset into runs of formatted text. parseHtmlText walks the markup once from
 * left to right, passing text stretches straight to a Builder and each tag through parseTag first.
 * The Builder keeps a stack of formats: an opening tag pushes a changed copy of the top one, a
 * closing tag cuts the stack back, and text is appended in whatever format is on top. Entities are
 * decoded only after tags have been split off, so "&lt;b&gt;" becomes the literal text "<b>".
 */
#include "rt/text/html_text.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>

#include "rt/text/utf8.hpp"

namespace rt {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // std::tolower takes an unsigned char value, so the bytes of UTF-8 text must not reach it as
  // negative chars.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Replaces the entities of a text stretch; an unknown or broken one stays as written.
std::string decodeEntities(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (s[i] != '&') {
      out.push_back(s[i++]);
      continue;
    }
    const size_t semi = s.find(';', i);
    // The longest valid reference, "&#x10FFFF;", has its ';' 9 places after the '&', so a ';'
    // further off than 10 belongs to ordinary text.
    if (semi == std::string_view::npos || semi - i > 10) {
      out.push_back(s[i++]);
      continue;
    }
    const std::string name = lower(s.substr(i + 1, semi - i - 1));
    char32_t cp = 0;
    if (name == "lt") cp = '<';
    else if (name == "gt") cp = '>';
    else if (name == "amp") cp = '&';
    else if (name == "quot") cp = '"';
    else if (name == "apos") cp = '\'';
    else if (name == "nbsp") cp = 0xA0;
    else if (name.size() > 1 && name[0] == '#') {
      // The name is already lower case, so "&#X41;" counts as hexadecimal too.
      const bool hex = name[1] == 'x';
      const char* b = name.data() + (hex ? 2 : 1);
      unsigned long v = 0;
      auto [p, ec] = std::from_chars(b, name.data() + name.size(), v, hex ? 16 : 10);
      // The digits must fill the whole name, and zero, surrogates and values beyond Unicode are
      // refused; cp then stays 0, which marks the entity as unknown.
      if (ec == std::errc() && p == name.data() + name.size() && v > 0 && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF))
        cp = static_cast<char32_t>(v);
    }
    if (cp == 0) {
      // Only the '&' is copied, and scanning resumes right behind it, so "&&lt;" still yields
      // "&<".
      out.push_back(s[i++]);
      continue;
    }
    appendUtf8(out, cp);
    // Decoded output is not scanned again: "&amp;lt;" gives the text "&lt;".
    i = semi + 1;
  }
  return out;
}

struct Tag {
  std::string name;  // lower case, without '/'
  bool closing = false;
  std::map<std::string, std::string> attrs;  // names in lower case, values decoded
};

// Parses the tag whose '<' is at `at`; returns the index after its '>' (the end of the input
// when it is never closed).
size_t parseTag(std::string_view s, size_t at, Tag& tag) {
  size_t i = at + 1;
  if (i < s.size() && s[i] == '/') {
    tag.closing = true;
    ++i;
  }
  size_t start = i;
  while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '-' || s[i] == ':')) ++i;
  // The name stays empty for "<!...>", which Builder::open then drops like any tag it does not
  // know.
  tag.name = lower(s.substr(start, i - start));
  while (i < s.size() && s[i] != '>') {
    // Skipping '/' here makes "<br/>" parse like "<br>".
    if (isSpace(s[i]) || s[i] == '/') {
      ++i;
      continue;
    }
    start = i;
    while (i < s.size() && !isSpace(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/') ++i;
    // The name can be empty only when the scan stands on '=', which is consumed below, so each
    // pass moves forward.
    std::string name = lower(s.substr(start, i - start));
    while (i < s.size() && isSpace(s[i])) ++i;
    std::string value;
    if (i < s.size() && s[i] == '=') {
      ++i;
      while (i < s.size() && isSpace(s[i])) ++i;
      if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        // A quoted value runs to the matching quote, so a '>' inside it does not end the tag.
        const char q = s[i++];
        start = i;
        while (i < s.size() && s[i] != q) ++i;
        value = decodeEntities(s.substr(start, i - start));
        if (i < s.size()) ++i;
      } else {
        start = i;
        while (i < s.size() && !isSpace(s[i]) && s[i] != '>') ++i;
        value = decodeEntities(s.substr(start, i - start));
      }
    }
    // When an attribute is repeated, the last one wins.
    if (!name.empty()) tag.attrs[name] = value;
  }
  return i < s.size() ? i + 1 : s.size();
}

// Accepts "#RRGGBB", "0xRRGGBB" or six bare hex digits. On failure `out` is left alone, so a font
// tag with a bad colour keeps the inherited one.
bool parseColor(std::string v, uint32_t& out) {
  if (!v.empty() && v[0] == '#') v.erase(0, 1);
  else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) v.erase(0, 2);
  if (v.size() != 6) return false;
  uint32_t c = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), c, 16);
  // from_chars stops at the first character that is no hex digit, so "12345g" must be caught by
  // comparing the end pointer.
  if (ec != std::errc() || p != v.data() + v.size()) return false;
  out = c;
  return true;
}

class Builder {
 public:
  // The base entry at index 0 is never popped, so stack_.back() is valid at any time.
  explicit Builder(const TextFormat& base) { stack_.push_back({"", base}); }

  void text(std::string_view raw) {
    if (raw.empty()) return;
    // The break owed by a closed paragraph is written only once more content comes: "<p>a</p>"
    // gives "a", while "<p>a</p>b" gives "a\nb".
    if (pendingBreak_) {
      pendingBreak_ = false;
      append("\n");
    }
    append(decodeEntities(raw));
  }
  void lineBreak() {
    // An explicit break takes the place of the owed one, so "<p>a</p><br>b" has a single "\n".
    pendingBreak_ = false;
    append("\n");
  }
  void open(const Tag& tag) {
    TextFormat f = stack_.back().format;
    if (tag.name == "b") f.bold = true;
    else if (tag.name == "i") f.italic = true;
    else if (tag.name == "u") f.underline = true;
    else if (tag.name == "font") {
      if (auto it = tag.attrs.find("color"); it != tag.attrs.end()) parseColor(it->second, f.color);
      if (auto it = tag.attrs.find("face"); it != tag.attrs.end() && !it->second.empty()) f.font = it->second;
      if (auto it = tag.attrs.find("size"); it != tag.attrs.end()) applySize(it->second, f);
    } else if (tag.name == "p") {
      // A paragraph starts on a line of its own.
      if (pendingBreak_ || (!runs_.empty() && !endsWithBreak())) lineBreak();
      // An unknown align value leaves the inherited alignment in place.
      if (auto it = tag.attrs.find("align"); it != tag.attrs.end()) {
        const std::string a = lower(it->second);
        if (a == "center") f.align = TextAlign::Center;
        else if (a == "right") f.align = TextAlign::Right;
        else if (a == "justify") f.align = TextAlign::Justify;
        else if (a == "left") f.align = TextAlign::Left;
      }
    } else {
      // Nothing is pushed, so the matching closing tag finds no entry in close and changes
      // nothing.
      return;  // not part of the subset: dropped, its content kept
    }
    stack_.push_back({tag.name, f});
  }
  void close(const Tag& tag) {
    // Searches from the innermost entry down to index 1 and drops the match with everything opened
    // inside it: after "<b>x<i>y</b>" neither bold nor italic remains. A closing tag without a
    // match is ignored.
    for (size_t k = stack_.size(); k-- > 1;) {
      if (stack_[k].tag == tag.name) {
        stack_.resize(k);
        if (tag.name == "p") pendingBreak_ = true;
        return;
      }
    }
  }
  // Moves the runs out, so it must be the last call on the builder.
  std::vector<TextRun> finish() { return std::move(runs_); }

 private:
  struct Open {
    std::string tag;
    TextFormat format;
  };
  // A signed size is relative to the inherited one: at 12, "+4" gives 16, "-4" gives 8 and "20"
  // gives 20. Results of zero or less are ignored and large ones are capped at 512.
  static void applySize(const std::string& v, TextFormat& f) {
    if (v.empty()) return;
    const bool relative = v[0] == '+' || v[0] == '-';
    // from_chars reads a leading '-' but not a '+', so the plus is stepped over.
    const char* b = v.data() + (v[0] == '+' ? 1 : 0);
    double n = 0;
    auto [p, ec] = std::from_chars(b, v.data() + v.size(), n);
    if (ec != std::errc()) return;
    const double size = relative ? f.size + n : n;
    if (size > 0) f.size = std::min(size, 512.0);
  }
  bool endsWithBreak() const {
    // The caller must have checked that runs_ is not empty.
    const std::string& t = runs_.back().text;
    return !t.empty() && t.back() == '\n';
  }
  void append(const std::string& s) {
    const TextFormat& f = stack_.back().format;
    // Joining equal formats keeps tags without effect from splitting text: "a<b></b>b" stays one
    // run.
    if (!runs_.empty() && runs_.back().format == f) runs_.back().text += s;
    else runs_.push_back({s, f});
  }
  std::vector<Open> stack_;
  std::vector<TextRun> runs_;
  bool pendingBreak_ = false;
};

}  // namespace

std::vector<TextRun> parseHtmlText(std::string_view html, const TextFormat& base) {
  Builder b(base);
  size_t i = 0;
  while (i < html.size()) {
    const size_t lt = html.find('<', i);
    const size_t stop = lt == std::string_view::npos ? html.size() : lt;
    // A '<' that starts no tag ("1 < 2") is text.
    if (lt != std::string_view::npos && lt + 1 < html.size() &&
        !(std::isalpha(static_cast<unsigned char>(html[lt + 1])) || html[lt + 1] == '/' || html[lt + 1] == '!')) {
      // The '<' goes along with the text before it; the rest follows in the next pass and joins
      // the same run.
      b.text(html.substr(i, lt + 1 - i));
      i = lt + 1;
      continue;
    }
    b.text(html.substr(i, stop - i));
    if (stop == html.size()) break;
    Tag tag;
    // For a tag that is never closed this is the end of the input, which ends the loop.
    i = parseTag(html, stop, tag);
    // Tested before `closing`, so "</br>" breaks the line as well.
    if (tag.name == "br") b.lineBreak();
    else if (tag.closing) b.close(tag);
    else b.open(tag);
  }
  return b.finish();
}

std::string plainText(const std::vector<TextRun>& runs) {
  std::string out;
  // Paragraph and line breaks are already "\n" inside the runs, so joining them is enough.
  for (const auto& r : runs) out += r.text;
  return out;
}

}  // namespace rt
