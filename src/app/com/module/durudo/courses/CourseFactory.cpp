#include "com/module/durudo/courses/CourseFactory.hpp"

#include <utility>

#include "com/module/durudo/courses/StageCreator.hpp"

namespace {
CourseFactory::Source& source() {
  static CourseFactory::Source s;
  return s;
}

// The authored courses of this build; a practice not built yet gives no stage, and the course
// flow reports the course as not available there.
std::shared_ptr<ICreator> builtIn(unsigned coursesNum) { return courses::authoredCreator(coursesNum); }
}  // namespace

std::shared_ptr<ICreator> CourseFactory::factory(unsigned coursesNum) {
  if (coursesNum == 0 || coursesNum > kLastAuthoredCourse) return nullptr;
  if (source()) return source()(coursesNum);
  return builtIn(coursesNum);
}

void CourseFactory::setSource(Source s) { source() = std::move(s); }
