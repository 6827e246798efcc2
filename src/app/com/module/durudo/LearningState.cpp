/*
 * Converts the service's XML reply into the course number and stage code in GlobalData, with
 * unreadable fields becoming 0 instead of raising an error.
 */
#include "com/module/durudo/LearningState.hpp"

#include <cstdint>
#include <limits>

#include "com/data/GlobalData.hpp"

unsigned LearningState::toUnsigned(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return 0;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<unsigned>(c - '0');
    // Tested after each digit, so the 64-bit value cannot wrap however long the text is. With a
    // 32-bit unsigned, 4294967295 passes and 4294967296 gives 0.
    if (value > std::numeric_limits<unsigned>::max()) return 0;
  }
  return static_cast<unsigned>(value);
}

pugi::xml_node LearningState::root(const pugi::xml_document& reply) {
  if (auto r = reply.child("root")) return r;
  return reply.document_element();
}

unsigned LearningState::field(const pugi::xml_node& reply, const char* name) {
  const auto node = reply.child(name);
  return node ? toUnsigned(node.text().get()) : 0;
}

void LearningState::apply(const pugi::xml_document& reply) {
  const auto r = root(reply);
  GlobalData::i = field(r, "LearnDays");
  GlobalData::j = field(r, "LearnSetup");
  // Derived from the j just stored, so it has to follow that assignment.
  GlobalData::currentCourseIsOver = GlobalData::j == kCourseFinished;
}
