#pragma once
// UTF-8 to code points and back. Invalid bytes read as U+FFFD, so broken text never stops layout.
#include <string>
#include <string_view>

namespace rt {

std::u32string decodeUtf8(std::string_view s);
void appendUtf8(std::string& out, char32_t cp);
std::string encodeUtf8(std::u32string_view s);
// Number of code points (what a text field counts as characters).
size_t utf8Length(std::string_view s);

}  // namespace rt

namespace rt {
// What a password field shows: one mask character per character of the text.
std::string maskText(std::string_view text, char32_t mask = U'*');
}  // namespace rt
