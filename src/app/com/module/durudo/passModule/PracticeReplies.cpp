/*
 * Reads reply documents through pugixml without failing: absent parts give fewer names, empty text
 * or 0.
 */
#include "com/module/durudo/passModule/PracticeReplies.hpp"

#include "com/module/durudo/LearningState.hpp"

std::vector<std::string> PracticeReplies::practiceNames(const pugi::xml_document& reply) {
  std::vector<std::string> names;
  for (auto p : LearningState::root(reply).children("Practice")) {
    if (names.size() == kPractices) break;
    names.emplace_back(p.attribute("name").value());
  }
  return names;
}

int PracticeReplies::badgeOf(const pugi::xml_document& reply) {
  const std::string text = LearningState::root(reply).child("State").text().get();
  // Exactly one character counts: "2" gives 2, while "02", "4" and an empty State give 0.
  return text.size() == 1 && text[0] >= '1' && text[0] <= '3' ? text[0] - '0' : 0;
}
