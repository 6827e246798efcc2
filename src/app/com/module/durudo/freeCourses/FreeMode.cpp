/*
 * Swaps the learning position in GlobalData for a replayed course and back again. begin saves the
 * old course, run hands over to the controller, and end restores the position and writes its
 * service form through the caller's loader. The three belong in that order, because end reads what
 * the earlier steps saved.
 */
#include "com/module/durudo/freeCourses/FreeMode.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/durudo/LearningState.hpp"
#include "com/module/durudo/taskModule/CourseController.hpp"

namespace {
constexpr unsigned kLastCourse = GlobalData::totalCourses;
}  // namespace

std::shared_ptr<rt::EventDispatcher> FreeMode::begin(unsigned course) {
  GlobalData::isFree = true;
  // Saved before i is overwritten; a second begin without an end between would save the replayed
  // course instead.
  GlobalData::zi = GlobalData::i;
  GlobalData::i = course;
  GlobalData::mcFree = std::make_shared<rt::EventDispatcher>();
  return GlobalData::mcFree;
}

void FreeMode::run() { rt::make<CourseController>(); }

void FreeMode::end(ResourceLoader& writer) {
  GlobalData::i = GlobalData::zi;
  GlobalData::j = GlobalData::zj;
  GlobalData::isFree = false;
  GlobalData::mcFree.reset();
  const auto state = serviceState(GlobalData::i, GlobalData::j);
  if (!state) return;
  writer.removeAll();  // an earlier write not yet sent says nothing newer
  writer.add(XmlCommand::upDataLearningState(state->first, state->second),
             ResourceLoader::options("learningState_xml", "xml"));
  writer.start(false);
}

std::optional<std::pair<unsigned, unsigned>> FreeMode::serviceState(unsigned i, unsigned j) {
  using LS = LearningState;
  // Tested before the range check, which would reject this course. For the rest, course 5 at
  // kAnimationB gives kCourseFinished, the last course gives kAllFinished, and course 5 at
  // kAllFinished gives none.
  if (i == kLastCourse + 1) return std::pair{kLastCourse, LS::kAllFinished};
  if (i < 1 || i > kLastCourse) return std::nullopt;
  if (j >= LS::kAnimationA && j <= LS::kPracticeC) return std::pair{i, j};
  if (j == LS::kAnimationB || j == LS::kCourseFinished || j == LS::kAllFinished) {
    if (i == kLastCourse) return std::pair{i, LS::kAllFinished};
    if (j != LS::kAllFinished) return std::pair{i, LS::kCourseFinished};
  }
  return std::nullopt;
}

std::shared_ptr<ResourceLoader> FreeMode::makeWriter() {
  auto writer = std::make_shared<ResourceLoader>();
  writer->CheckError(false);
  return writer;
}
