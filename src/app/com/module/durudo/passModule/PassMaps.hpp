/*
 * Supplies AbstractPass with the constructor values of each map and adds no behaviour of its own.
 * The values are the first and last course, the art path and the flag that decides whether the
 * screen beneath hears CLEAR when the day's task starts.
 */
#pragma once
// The seven pass maps: the three age bands (opened from the course map) and the four number
// planets (opened from the planet screen, whose clip is the screen beneath them).
#include <memory>
#include <utility>

#include "com/data/GlobalData.hpp"
#include "com/module/durudo/passModule/AbstractPass.hpp"

// The art path has neither root nor extension: AbstractAdd() puts Mark::PNAME_MODULE before it and
// ".art" after it when the map loads.
class Pass1UI : public AbstractPass {
 public:
  // The range is copied, so a later change in GlobalData does not reach an open map.
  explicit Pass1UI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr)
      : AbstractPass(std::move(lastUI), GlobalData::xiaobanCourseRange, "/passModule/pass1", false) {}
};

class Pass2UI : public AbstractPass {
 public:
  explicit Pass2UI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr)
      : AbstractPass(std::move(lastUI), GlobalData::zhongbanCourseRange, "/passModule/pass2", false) {}
};

class Pass3UI : public AbstractPass {
 public:
  explicit Pass3UI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr)
      : AbstractPass(std::move(lastUI), GlobalData::dabanCourseRange, "/passModule/pass3", false) {}
};

// With true, abandon() sends CLEAR to lastUI, so the caller has to pass the clip on which
// MathPlanetUI listens; a null lastUI just skips the event.
class MPPass1UI : public AbstractPass {
 public:
  explicit MPPass1UI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr)
      : AbstractPass(std::move(lastUI), GlobalData::MP1CourseRange, "/passModule/MPPass1", true) {}
};

class MPPass2UI : public AbstractPass {
 public:
  explicit MPPass2UI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr)
      : AbstractPass(std::move(lastUI), GlobalData::MP2CourseRange, "/passModule/MPPass2", true) {}
};

class MPPass3UI : public AbstractPass {
 public:
  explicit MPPass3UI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr)
      : AbstractPass(std::move(lastUI), GlobalData::MP3CourseRange, "/passModule/MPPass3", true) {}
};

class MPPass4UI : public AbstractPass {
 public:
  explicit MPPass4UI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr)
      : AbstractPass(std::move(lastUI), GlobalData::MP4CourseRange, "/passModule/MPPass4", true) {}
};
