#pragma once
// The learning state as the service reports it: `LearnDays` is the current course, `LearnSetup`
// the stage code. Every screen that opens the day's course reads it the same way.
#include <string_view>

#include <pugixml.hpp>

struct LearningState {
  LearningState() = delete;

  // Stage codes (GlobalData::j). Code 7 is never used; 6 is held locally only.
  static constexpr unsigned kAnimationA = 1, kTeaching = 2, kPracticeA = 3, kPracticeB = 4, kPracticeC = 5,
                            kAnimationB = 6, kCourseFinished = 8, kAllFinished = 9;

  // The element's text as an unsigned number: a whole number of decimal digits (surrounding
  // blanks allowed). Anything else, a missing element, or a value past the unsigned range gives 0,
  // so a broken reply leads to "no page" rather than to a course that does not exist.
  static unsigned toUnsigned(std::string_view text);
  static unsigned field(const pugi::xml_node& reply, const char* name);

  // Sets GlobalData i (LearnDays), j (LearnSetup) and currentCourseIsOver (j = 8) from a reply.
  static void apply(const pugi::xml_document& reply);
  // The reply's root element (<root>), or the document itself when it has another shape.
  static pugi::xml_node root(const pugi::xml_document& reply);
};
