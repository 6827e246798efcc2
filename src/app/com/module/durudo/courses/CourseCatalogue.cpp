// The authored courses that this build holds, by number.
#include <array>

#include "com/module/durudo/courses/StageCreator.hpp"
#include "com/module/durudo/courses/course1/Course.hpp"
#include "com/module/durudo/courses/course2/Course.hpp"

namespace courses {

namespace {
template <class C>
std::shared_ptr<ICreator> make() {
  return std::make_shared<C>();
}
using Maker = std::shared_ptr<ICreator> (*)();
// Index = course number - 1; a null entry is a course not built yet.
constexpr std::array<Maker, 45> kCatalogue{make<course1::Creator>, make<course2::Creator>};
}  // namespace

std::shared_ptr<ICreator> authoredCreator(unsigned course) {
  if (course == 0 || course > kCatalogue.size() || !kCatalogue[course - 1]) return nullptr;
  return kCatalogue[course - 1]();
}

}  // namespace courses
