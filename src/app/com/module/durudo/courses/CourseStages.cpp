/*
 * Joins a root from Mark with the course number on each call and keeps nothing, so course 7 with
 * the stem "teaching" gives a path ending in /courses/course7/teaching.art.
 */
#include "com/module/durudo/courses/CourseStages.hpp"

namespace courses {

std::string stageArt(unsigned course, const std::string& stem) {
  return Mark::PNAME_MODULE + "/courses/course" + std::to_string(course) + "/" + stem + ".art";
}

std::string paragraphArt(unsigned course) {
  return Mark::PNAME_LIB + "/swf/courses/course" + std::to_string(course) + "/d.art";
}

std::string promptSound(unsigned course, const std::string& file) {
  return Mark::PNAME_LIB + "/mp3/courses/course" + std::to_string(course) + "/" + file;
}

std::string numberSound(unsigned n) { return Mark::PNAME_LIB + "/mp3/" + std::to_string(n) + ".mp3"; }

// Any slot other than A or B gets the third text, so this never returns null.
const char* practiceInfo(char slot) {
  switch (slot) {
    case 'A': return "正在加载练习一界面..";
    case 'B': return "正在加载练习二界面..";
    default: return "正在加载练习三界面..";
  }
}

}  // namespace courses
