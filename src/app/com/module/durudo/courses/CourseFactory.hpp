#pragma once
// Maps a course number to a new creator of that course's stages. Only the authored courses 1 to
// 45 have creators; every other number, and an authored course whose creator is not part of this
// build yet, gives none.
#include <functional>
#include <memory>

#include "com/module/durudo/courses/ICreator.hpp"

class CourseFactory {
 public:
  CourseFactory() = delete;

  static constexpr unsigned kLastAuthoredCourse = 45;

  static std::shared_ptr<ICreator> factory(unsigned coursesNum);

  // Where creators come from instead of the built-in table (a course kit that is not part of
  // the application, such as a test's sample course); an empty source restores the table.
  using Source = std::function<std::shared_ptr<ICreator>(unsigned coursesNum)>;
  static void setSource(Source source);
};
