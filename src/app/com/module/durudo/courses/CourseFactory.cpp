#include "com/module/durudo/courses/CourseFactory.hpp"

#include <utility>

namespace {
CourseFactory::Source& source() {
  static CourseFactory::Source s;
  return s;
}

// The authored courses join this table as they are built; until then a course has no creator
// and its callers report the course as not available.
std::shared_ptr<ICreator> builtIn(unsigned) { return nullptr; }
}  // namespace

std::shared_ptr<ICreator> CourseFactory::factory(unsigned coursesNum) {
  if (coursesNum == 0 || coursesNum > kLastAuthoredCourse) return nullptr;
  if (source()) return source()(coursesNum);
  return builtIn(coursesNum);
}

void CourseFactory::setSource(Source s) { source() = std::move(s); }
