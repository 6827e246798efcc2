#pragma once
// How the homework run reads the school commands' replies, which it judges itself.
#include <pugixml.hpp>

struct SchoolReply {
  SchoolReply() = delete;

  // Successful when its Success reads as a non-zero integer ("2" and "1x" do, "0", "x1" and a
  // missing element do not).
  static bool succeeded(const pugi::xml_document* reply);
  // The course a getSchoolSX or getSchoolSXFX reply names in `Chapters`: 1 to 101, else 0.
  static unsigned courseOf(const pugi::xml_document* reply);
};
