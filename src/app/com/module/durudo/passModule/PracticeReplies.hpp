#pragma once
// What the practice room reads from the service's replies: the practice names of getPracticeName
// and the badge of getPracticeState. A broken or missing field reads as empty or none, never as
// a failure of its own: the reply check judges the reply.
#include <string>
#include <vector>

#include <pugixml.hpp>

struct PracticeReplies {
  PracticeReplies() = delete;

  static constexpr unsigned kPractices = 3;

  // The names in the order A, B, C: at most three, a missing name attribute read as empty.
  static std::vector<std::string> practiceNames(const pugi::xml_document& reply);
  // The badge the State names: 1 first pass, 2 a new best time, 3 passed again; 0 for anything else.
  static int badgeOf(const pugi::xml_document& reply);
};
