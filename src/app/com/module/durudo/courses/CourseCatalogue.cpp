// The authored courses, by number.
#include <array>

#include "com/module/durudo/courses/StageCreator.hpp"
#include "com/module/durudo/courses/course1/Course.hpp"
#include "com/module/durudo/courses/course2/Course.hpp"
#include "com/module/durudo/courses/course3/Course.hpp"
#include "com/module/durudo/courses/course4/Course.hpp"
#include "com/module/durudo/courses/course5/Course.hpp"
#include "com/module/durudo/courses/course6/Course.hpp"
#include "com/module/durudo/courses/course7/Course.hpp"
#include "com/module/durudo/courses/course8/Course.hpp"
#include "com/module/durudo/courses/course9/Course.hpp"
#include "com/module/durudo/courses/course10/Course.hpp"
#include "com/module/durudo/courses/course11/Course.hpp"
#include "com/module/durudo/courses/course12/Course.hpp"
#include "com/module/durudo/courses/course13/Course.hpp"
#include "com/module/durudo/courses/course14/Course.hpp"
#include "com/module/durudo/courses/course15/Course.hpp"
#include "com/module/durudo/courses/course16/Course.hpp"
#include "com/module/durudo/courses/course17/Course.hpp"
#include "com/module/durudo/courses/course18/Course.hpp"
#include "com/module/durudo/courses/course19/Course.hpp"
#include "com/module/durudo/courses/course20/Course.hpp"
#include "com/module/durudo/courses/course21/Course.hpp"
#include "com/module/durudo/courses/course22/Course.hpp"
#include "com/module/durudo/courses/course23/Course.hpp"
#include "com/module/durudo/courses/course24/Course.hpp"
#include "com/module/durudo/courses/course25/Course.hpp"
#include "com/module/durudo/courses/course26/Course.hpp"
#include "com/module/durudo/courses/course27/Course.hpp"
#include "com/module/durudo/courses/course28/Course.hpp"
#include "com/module/durudo/courses/course29/Course.hpp"
#include "com/module/durudo/courses/course30/Course.hpp"
#include "com/module/durudo/courses/course31/Course.hpp"
#include "com/module/durudo/courses/course32/Course.hpp"
#include "com/module/durudo/courses/course33/Course.hpp"
#include "com/module/durudo/courses/course34/Course.hpp"
#include "com/module/durudo/courses/course35/Course.hpp"
#include "com/module/durudo/courses/course36/Course.hpp"
#include "com/module/durudo/courses/course37/Course.hpp"
#include "com/module/durudo/courses/course38/Course.hpp"
#include "com/module/durudo/courses/course39/Course.hpp"
#include "com/module/durudo/courses/course40/Course.hpp"
#include "com/module/durudo/courses/course41/Course.hpp"
#include "com/module/durudo/courses/course42/Course.hpp"
#include "com/module/durudo/courses/course43/Course.hpp"
#include "com/module/durudo/courses/course44/Course.hpp"
#include "com/module/durudo/courses/course45/Course.hpp"

namespace courses {

namespace {
// Each instantiation is a plain function with the same signature, whatever the course's type,
// which lets one array of function pointers hold them all. A course's Creator must therefore have
// a default constructor and convert to ICreator.
template <class C>
std::shared_ptr<ICreator> make() {
  // Every call builds a new object, so two requests for the same course share no state. The
  // pointer remembers the concrete type and destroys the object as such, even when held as
  // ICreator.
  return std::make_shared<C>();
}
using Maker = std::shared_ptr<ICreator> (*)();
// Index = course number - 1.
constexpr std::array<Maker, 45> kCatalogue{make<course1::Creator>, make<course2::Creator>, make<course3::Creator>, make<course4::Creator>, make<course5::Creator>, make<course6::Creator>, make<course7::Creator>, make<course8::Creator>, make<course9::Creator>, make<course10::Creator>, make<course11::Creator>, make<course12::Creator>, make<course13::Creator>, make<course14::Creator>, make<course15::Creator>, make<course16::Creator>, make<course17::Creator>, make<course18::Creator>, make<course19::Creator>, make<course20::Creator>, make<course21::Creator>, make<course22::Creator>, make<course23::Creator>, make<course24::Creator>, make<course25::Creator>, make<course26::Creator>, make<course27::Creator>, make<course28::Creator>, make<course29::Creator>, make<course30::Creator>, make<course31::Creator>, make<course32::Creator>, make<course33::Creator>, make<course34::Creator>, make<course35::Creator>, make<course36::Creator>, make<course37::Creator>, make<course38::Creator>, make<course39::Creator>, make<course40::Creator>, make<course41::Creator>, make<course42::Creator>, make<course43::Creator>, make<course44::Creator>, make<course45::Creator>};
}  // namespace

// The way into the table from outside. Callers must be ready for null, because the map's pages
// reach past the table: course 45 gives a creator, course 46 gives none. To add a course, include
// its header, append its maker at the end and raise the array size by one. A size raised without a
// maker would still compile, but the spare slot would hold a null function pointer that passes the
// range check and is then called.
std::shared_ptr<ICreator> authoredCreator(unsigned course) {
  // Zero needs its own test: the number is unsigned, so 0 - 1 would wrap to a huge index.
  // Comparing with the table's size keeps the upper limit right when the table grows.
  if (course == 0 || course > kCatalogue.size()) return nullptr;
  // Course 1 reads slot 0 and course 45 reads slot 44, so the order of the makers is what ties a
  // number to its course. The creator is made only now; the table itself holds no course objects.
  return kCatalogue[course - 1]();
}

}  // namespace courses
