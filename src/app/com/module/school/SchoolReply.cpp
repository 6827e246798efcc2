/*
 * Extracts a success flag and a course number from a reply's text, turning absent or malformed
 * values into false or 0 so that callers need no error handling.
 */
#include "com/module/school/SchoolReply.hpp"

#include <cctype>
#include <string>

#include "com/data/GlobalData.hpp"
#include "com/module/durudo/LearningState.hpp"

bool SchoolReply::succeeded(const pugi::xml_document* reply) {
  if (!reply) return false;
  const auto success = LearningState::root(*reply).child("Success");
  if (!success) return false;
  // Read as an integer from its start: digits after an optional sign; anything else is no number.
  const std::string text = success.text().get();
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t digits = at;
  // The digits are only scanned, never converted, so a long number cannot overflow. " -05x"
  // succeeds through its 5, while "00" and "+" fail.
  bool nonZero = false;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) nonZero |= text[at++] != '0';
  return at > digits && nonZero;
}

unsigned SchoolReply::courseOf(const pugi::xml_document* reply) {
  if (!reply) return 0;
  const std::string text = LearningState::root(*reply).child("Chapters").text().get();
  // Digits alone, at most three, keep stoul from throwing. "007" gives 7, while "1 " and "-1" give
  // 0.
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  const unsigned c = static_cast<unsigned>(std::stoul(text));
  return c >= 1 && c <= GlobalData::totalCourses ? c : 0;
}
