/*
 * Queues a course's animation art under the UI id, at a path built from number and type, such as
 * "course12/animationA.art".
 */
#include "com/module/durudo/newCourses/AnimationUI.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"

std::string AnimationUI::address(unsigned courseID, const std::string& type) {
  return Mark::PNAME_MODULE + "/newCourses/course" + std::to_string(courseID) + "/animation" + type + ".art";
}

void AnimationUI::AbstractAdd() {
  _loader->add(address(courseID_, type_), ResourceLoader::options(Mark::UI_ID), "正在加载动画资源..");
}
