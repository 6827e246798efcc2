/*
 * Queues the art of a generated course's lesson: the shared screen first, then what the base class
 * adds, then that course's paragraphs.
 */
#include "com/module/durudo/newCourses/TeachingUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"

std::string TeachingUI::teachingAddress() { return Mark::PNAME_MODULE + "/newCourses/teaching.art"; }

std::string TeachingUI::paragraphAddress(unsigned courseID) {
  return Mark::PNAME_LIB + "/swf/courses/course" + std::to_string(courseID) + "/d.art";
}

void TeachingUI::AbstractAdd() {
  _loader->add(teachingAddress(), ResourceLoader::options(Mark::UI_ID), "正在加载学习界面..");
  AbstractTeaching::AbstractAdd();
  // The file is picked by courseID_, but its loader id ends in GlobalData::courseIndex.
  _loader->add(paragraphAddress(courseID_),
               ResourceLoader::options(std::string(PARAGRAPH_MC) + std::to_string(GlobalData::courseIndex)),
               "正在加载学习段落..");
}
