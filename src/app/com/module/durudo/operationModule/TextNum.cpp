/*
 * Builds a non-editable line of text and fits the field to it, measuring last because format and
 * text decide the width.
 */
#include "com/module/durudo/operationModule/TextNum.hpp"

TextNum::TextNum(double size, double spacing, const std::string& text, uint32_t color, const std::string& font) {
  rt::TextFormat format;
  format.font = font;
  format.size = size;
  format.color = color;
  format.letterSpacing = spacing;
  setDefaultTextFormat(format);
  setType(rt::TextFieldType::Dynamic);
  setSelectable(false);
  setText(text);
  setFieldSize(textWidth() + 3.5, textHeight());
}
