/*
 * Keeps a field's text as formatted runs and turns each edit into new runs, a fresh layout and a
 * redraw. Edits at a character position expand the runs into one entry per code point, change that
 * list and fold it back into runs. Changes to text, format or box end in changed(), which drops
 * the cached layout, refits an auto-sized box and invalidates. Caret and selection count code
 * points, not bytes, and are clamped when the text is replaced. The layout is built on the first
 * request after a change.
 */
#include "rt/display/text_field.hpp"

#include <algorithm>
#include <cmath>

#include "rt/text/html_text.hpp"
#include "rt/text/text_layout.hpp"
#include "rt/text/utf8.hpp"

namespace rt {
namespace {

bool isBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

// Appends text to runs, joining a run of the same format.
void appendRun(std::vector<TextRun>& runs, std::string text, const TextFormat& format) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().format == format) runs.back().text += text;
  else runs.push_back({std::move(text), format});
}

// One accepted-character rule of `restrict`: ranges, "^" flips between accepting and refusing,
// "\" escapes the next character. Without a leading "^" nothing is accepted until a range says so.
bool restrictAccepts(const std::u32string& rule, char32_t c) {
  if (rule.empty()) return true;
  // A leading "^" starts from accepting everything, and the loop then flips to refusing, so "^a"
  // takes all but "a". The last matching range wins: with "0-9^5", "5" is accepted by the range
  // and then refused again.
  bool accepted = rule[0] == U'^';
  bool including = true;
  for (size_t i = 0; i < rule.size(); ++i) {
    char32_t lo = rule[i];
    if (lo == U'^') {
      including = !including;
      continue;
    }
    if (lo == U'\\' && i + 1 < rule.size()) lo = rule[++i];
    char32_t hi = lo;
    // A "-" makes a range only with a character on both sides, so the last "-" in "0-9.-" stands
    // for itself.
    if (i + 2 < rule.size() && rule[i + 1] == U'-') {
      hi = rule[i + 2];
      if (hi == U'\\' && i + 3 < rule.size()) {
        hi = rule[i + 3];
        // An escaped upper end takes one more position, so that the next round starts after it.
        ++i;
      }
      i += 2;
    }
    if (lo > hi) std::swap(lo, hi);
    if (c >= lo && c <= hi) accepted = including;
  }
  return accepted;
}

}  // namespace

TextField::TextField() = default;
TextField::~TextField() = default;

std::string TextField::text() const { return plainText(runs_); }

void TextField::setText(const std::string& t) {
  runs_.clear();
  appendRun(runs_, t, defaultFormat_);
  const int n = length();
  // Shorter text may leave the old positions past its end, so all three are pulled back to at most
  // the new length.
  caret_ = std::min(caret_, n);
  selBegin_ = std::min(selBegin_, n);
  selEnd_ = std::min(selEnd_, n);
  changed();
}

void TextField::appendText(const std::string& t) {
  if (t.empty()) return;
  // Appended text continues the format of the last run and leaves caret and selection where they
  // are.
  appendRun(runs_, t, runs_.empty() ? defaultFormat_ : runs_.back().format);
  changed();
}

void TextField::setHtmlText(const std::string& html) {
  runs_ = parseHtmlText(html, defaultFormat_);
  const int n = length();
  caret_ = std::min(caret_, n);
  selBegin_ = std::min(selBegin_, n);
  selEnd_ = std::min(selEnd_, n);
  changed();
}

int TextField::length() const {
  size_t n = 0;
  for (auto& r : runs_) n += utf8Length(r.text);
  return static_cast<int>(n);
}

std::vector<TextField::Char> TextField::chars() const {
  std::vector<Char> out;
  for (auto& r : runs_)
    for (char32_t c : decodeUtf8(r.text)) out.push_back({c, r.format});
  return out;
}

void TextField::setChars(const std::vector<Char>& chars) {
  // Adding one character at a time through appendRun merges neighbours of equal format, so the
  // runs stay as few as the formats allow.
  runs_.clear();
  for (auto& c : chars) {
    std::string one;
    appendUtf8(one, c.cp);
    appendRun(runs_, std::move(one), c.format);
  }
}

void TextField::setTextFormat(const TextFormatPatch& patch, int begin, int end) {
  const int n = length();
  if (begin < 0) begin = 0;
  if (end < 0 || end > n) end = n;
  if (begin >= end) return;
  auto cs = chars();
  for (int i = begin; i < end; ++i) patch.applyTo(cs[static_cast<size_t>(i)].format);
  setChars(cs);
  changed();
}

TextFormat TextField::getTextFormat(int begin) const {
  int at = 0;
  for (auto& r : runs_) {
    const int len = static_cast<int>(utf8Length(r.text));
    // A negative index gives the first run's format; one past the end falls through to the last
    // run's.
    if (begin < at + len) return r.format;
    at += len;
  }
  return runs_.empty() ? defaultFormat_ : runs_.back().format;
}

void TextField::setDisplayAsPassword(bool p) {
  if (p == password_) return;
  password_ = p;
  changed();
}
void TextField::setMultiline(bool m) {
  if (m == multiline_) return;
  multiline_ = m;
  changed();
}
void TextField::setWordWrap(bool w) {
  if (w == wordWrap_) return;
  wordWrap_ = w;
  changed();
}
void TextField::setAutoSize(TextAutoSize a) {
  if (a == autoSize_) return;
  autoSize_ = a;
  changed();
}
// Border and background do not enter the layout, so these setters only ask for a redraw and keep
// the cached measurements.
void TextField::setBorder(bool b) {
  if (b == border_) return;
  border_ = b;
  invalidate();
}
void TextField::setBorderColor(uint32_t c) {
  if (c == borderColor_) return;
  borderColor_ = c;
  invalidate();
}
void TextField::setBackground(bool b) {
  if (b == background_) return;
  background_ = b;
  invalidate();
}
void TextField::setBackgroundColor(uint32_t c) {
  if (c == backgroundColor_) return;
  backgroundColor_ = c;
  invalidate();
}

double TextField::fieldWidth() const { return boxW_; }
double TextField::fieldHeight() const { return boxH_; }

void TextField::setFieldSize(double w, double h) {
  if (!std::isfinite(w) || !std::isfinite(h)) return;
  w = std::max(0.0, w);
  h = std::max(0.0, h);
  if (w == boxW_ && h == boxH_) return;
  boxW_ = w;
  boxH_ = h;
  // With autoSize on, the refit in here replaces the height just set, and the width too unless
  // wordWrap is on.
  changed();
}

double TextField::textWidth() const { return layout().textWidth(); }
double TextField::textHeight() const { return layout().textHeight(); }
int TextField::numLines() const { return std::max(1, layout().numLines()); }

void TextField::setSelection(int begin, int end) {
  const int n = length();
  begin = std::clamp(begin, 0, n);
  end = std::clamp(end, 0, n);
  // The caret goes to the higher end whichever way the ends were given: (5, 2) selects 2 to 5 with
  // the caret at 5.
  if (begin > end) std::swap(begin, end);
  selBegin_ = begin;
  selEnd_ = end;
  caret_ = end;
  invalidate();
}

bool TextField::accepts(char32_t cp) const {
  // Line breaks depend on multiline alone; the restrict rule is not asked about them.
  if (isBreak(cp)) return multiline_;
  static thread_local std::string lastRule;
  static thread_local std::u32string lastDecoded;
  // insertText asks once per character, so the decoded rule is kept until a different one is asked
  // for. The cache is shared by the fields used on a thread.
  if (restrict_ != lastRule) {
    lastRule = restrict_;
    lastDecoded = decodeUtf8(restrict_);
  }
  return restrictAccepts(lastDecoded, cp);
}

void TextField::insertText(const std::string& t) {
  auto cs = chars();
  const int n = static_cast<int>(cs.size());
  int b = std::clamp(std::min(selBegin_, selEnd_), 0, n), e = std::clamp(std::max(selBegin_, selEnd_), 0, n);
  if (b == e) b = e = std::clamp(caret_, 0, n);
  // New characters take the format of the character before them (the default at the start).
  const TextFormat format = b > 0 ? cs[static_cast<size_t>(b - 1)].format : (cs.empty() ? defaultFormat_ : cs[0].format);
  std::vector<Char> added;
  const std::u32string in = decodeUtf8(t);
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t c = in[i];
    if (c == U'\r' && i + 1 < in.size() && in[i + 1] == U'\n') continue;  // one break for CR LF
    if (c == U'\r') c = U'\n';
    if (!accepts(c)) continue;
    added.push_back({c, format});
  }
  if (maxChars_ > 0) {
    // Selected characters are about to go and free their room: with maxChars 10, 9 characters and
    // 3 of them selected, 4 more fit. Text already over the limit gives 0, not a negative size.
    const int room = std::max(0, maxChars_ - (n - (e - b)));
    if (static_cast<int>(added.size()) > room) added.resize(static_cast<size_t>(room));
  }
  // With nothing to add and nothing selected, the text and its cached layout stay untouched.
  if (added.empty() && b == e) return;
  cs.erase(cs.begin() + b, cs.begin() + e);
  cs.insert(cs.begin() + b, added.begin(), added.end());
  setChars(cs);
  caret_ = selBegin_ = selEnd_ = b + static_cast<int>(added.size());
  changed();
}

void TextField::deleteBackward() {
  auto cs = chars();
  const int n = static_cast<int>(cs.size());
  int b = std::clamp(std::min(selBegin_, selEnd_), 0, n), e = std::clamp(std::max(selBegin_, selEnd_), 0, n);
  // Without a selection, the one code point before the caret goes; at the start there is nothing
  // to delete.
  if (b == e) {
    e = std::clamp(caret_, 0, n);
    if (e == 0) return;
    b = e - 1;
  }
  cs.erase(cs.begin() + b, cs.begin() + e);
  setChars(cs);
  caret_ = selBegin_ = selEnd_ = b;
  changed();
}

std::string TextField::displayText() const {
  if (!password_) return text();
  return std::string(static_cast<size_t>(length()), '*');
}

const TextLayout& TextField::layout() const {
  if (!layout_) {
    TextLayoutOptions options;
    options.width = std::max(0.0, boxW_ - 2 * kGutter);
    options.wordWrap = wordWrap_;
    // The box is derived from the text in this case, so its old width must not influence the
    // measurement.
    if (autoSize_ != TextAutoSize::None && !wordWrap_) options.width = 0;
    if (password_) {
      std::vector<TextRun> masked;
      // Masking run by run keeps each run's format, so the stars are measured in the right font.
      for (auto& r : runs_) appendRun(masked, std::string(utf8Length(r.text), '*'), r.format);
      layout_ = std::make_shared<const TextLayout>(masked, options);
    } else {
      layout_ = std::make_shared<const TextLayout>(runs_, options);
    }
  }
  return *layout_;
}

void TextField::fitToText() {
  if (autoSize_ == TextAutoSize::None) return;
  const double oldW = boxW_;
  const double w = wordWrap_ ? boxW_ : textWidth() + 2 * kGutter;
  const double h = textHeight() + 2 * kGutter;
  if (w == boxW_ && h == boxH_) return;
  // The layout just measured stays valid: its width option is 0 without word wrap, and with word
  // wrap the box width does not change here.
  boxW_ = w;
  boxH_ = h;
  // The anchored edge stays put: the left, the centre or the right of the box.
  const double shift = oldW - w;
  // The box is measured before scaling and x after it, hence scaleX. A box going from 100 to 60 at
  // scale 1 moves right by 20 when centred and by 40 when right-aligned.
  if (autoSize_ == TextAutoSize::Center) setX(x() + shift / 2 * scaleX());
  else if (autoSize_ == TextAutoSize::Right) setX(x() + shift * scaleX());
}

void TextField::changed() {
  // The reset must come first, because fitToText measures through layout() and would otherwise
  // size the box to the old text.
  layout_.reset();
  fitToText();
  invalidate();
}

Rect TextField::contentBounds() const { return {0, 0, boxW_, boxH_}; }

// The whole box catches the pointer, as the platform's text fields do.
bool TextField::hitContent(Point local) const { return contentBounds().contains(local.x, local.y); }

}  // namespace rt
