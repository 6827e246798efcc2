#pragma once
// Dynamic and input text fields. A field has its own box (fieldWidth x fieldHeight, unless autoSize
// fits it to the text); its text is a list of formatted runs. Measurement and drawing come from
// rt/text (TextLayout), computed lazily and cached until the text, formats or box change.
#include <memory>
#include <string>
#include <vector>

#include "rt/display/display_object.hpp"
#include "rt/text/text_format.hpp"

namespace rt {

class TextLayout;

enum class TextFieldType { Dynamic, Input };
enum class TextAutoSize { None, Left, Center, Right };

class TextField : public InteractiveObject {
 public:
  TextField();
  ~TextField() override;
  NodeKind kind() const override { return NodeKind::Text; }

  // Plain text (UTF-8); "\r" and "\n" both break lines.
  std::string text() const;
  void setText(const std::string& t);  // one run in the default format
  void appendText(const std::string& t);
  // The small HTML subset: <br>, <b>, <i>, <u>, <font color size face>, <p align>; entities. Nothing loads.
  void setHtmlText(const std::string& html);
  const std::vector<TextRun>& runs() const { return runs_; }
  int length() const;  // in characters (code points)

  const TextFormat& defaultTextFormat() const { return defaultFormat_; }
  void setDefaultTextFormat(const TextFormat& f) { defaultFormat_ = f; }
  // Applies the patch to characters [begin, end) (-1: to the end); both -1: the whole text.
  void setTextFormat(const TextFormatPatch& patch, int begin = -1, int end = -1);
  TextFormat getTextFormat(int begin = 0) const;

  TextFieldType type() const { return type_; }
  void setType(TextFieldType t) { type_ = t; }
  bool displayAsPassword() const { return password_; }
  void setDisplayAsPassword(bool p);
  bool multiline() const { return multiline_; }
  void setMultiline(bool m);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool w);
  TextAutoSize autoSize() const { return autoSize_; }
  void setAutoSize(TextAutoSize a);
  bool selectable() const { return selectable_; }
  void setSelectable(bool s) { selectable_ = s; }
  int maxChars() const { return maxChars_; }
  void setMaxChars(int n) { maxChars_ = n; }
  // Characters an input field accepts ("0-9." style ranges; empty: all).
  const std::string& restrict() const { return restrict_; }
  void setRestrict(std::string r) { restrict_ = std::move(r); }
  bool border() const { return border_; }
  void setBorder(bool b);
  uint32_t borderColor() const { return borderColor_; }
  void setBorderColor(uint32_t c);
  bool background() const { return background_; }
  void setBackground(bool b);
  uint32_t backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(uint32_t c);

  // The field's box in its own space (before scale).
  double fieldWidth() const;
  double fieldHeight() const;
  void setFieldSize(double w, double h);

  // Size of the laid-out text, letter spacing included.
  double textWidth() const;
  double textHeight() const;
  int numLines() const;

  // Caret and selection of an input field, in characters.
  int caretIndex() const { return caret_; }
  void setSelection(int begin, int end);
  int selectionBegin() const { return selBegin_; }
  int selectionEnd() const { return selEnd_; }
  // Typing into an input field: inserts at the caret (honours maxChars and restrict); backspace.
  void insertText(const std::string& t);
  void deleteBackward();

  // The text as shown (password fields: one "*" per character).
  std::string displayText() const;
  // The laid-out display text. It stands kGutter in from the box's top left corner and wraps (and
  // aligns) within the box width less both gutters; the renderer draws it there.
  static constexpr double kGutter = 2;
  const TextLayout& layout() const;

  Rect contentBounds() const override;
  bool hitContent(Point local) const override;

 private:
  void changed();
  void fitToText();
  // Edits on the characters of the text, each with its format.
  struct Char {
    char32_t cp;
    TextFormat format;
  };
  std::vector<Char> chars() const;
  void setChars(const std::vector<Char>& chars);
  bool accepts(char32_t cp) const;
  std::vector<TextRun> runs_;
  TextFormat defaultFormat_;
  TextFieldType type_ = TextFieldType::Dynamic;
  TextAutoSize autoSize_ = TextAutoSize::None;
  bool password_ = false, multiline_ = false, wordWrap_ = false, selectable_ = true;
  bool border_ = false, background_ = false;
  uint32_t borderColor_ = 0x000000, backgroundColor_ = 0xFFFFFF;
  int maxChars_ = 0;
  std::string restrict_;
  double boxW_ = 100, boxH_ = 100;
  int caret_ = 0, selBegin_ = 0, selEnd_ = 0;
  mutable std::shared_ptr<const TextLayout> layout_;
};

}  // namespace rt
