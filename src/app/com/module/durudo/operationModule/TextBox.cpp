#include "com/module/durudo/operationModule/TextBox.hpp"

TextBox::TextBox(double x, double y, double size, uint32_t color, const std::string& font) {
  setX(x);
  setY(y);
  setFieldSize(size, size + 4);
  setBackground(true);
  setBorder(true);
  rt::TextFormat format;
  format.font = font;
  format.size = size;
  format.color = color;
  format.align = rt::TextAlign::Center;
  setDefaultTextFormat(format);
  setMaxChars(1);
  setRestrict("0-9");
}

bool TextBox::isValid(const std::string& text) {
  return text.empty() || (text.size() == 1 && text[0] >= '0' && text[0] <= '9');
}

void TextBox::keepOneDigit() {
  const std::string t = text();
  if (isValid(t)) return;
  // The key appended to a valid text: what came before the last character is what the box held.
  std::string held = t.substr(0, 1);
  setText(isValid(held) && t.size() > 1 ? held : "");
}
