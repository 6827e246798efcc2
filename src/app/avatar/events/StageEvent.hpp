#pragma once
// The work area's news: a new picture was fitted ("bitmapupdate"), the crop under the frame
// changed ("snappicture").
#include <string>

#include "rt/core/event.hpp"

class StageEvent : public rt::Event {
 public:
  explicit StageEvent(std::string type, unsigned kind = 0, bool bubbles = false, bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable), stageType(kind) {}
  static constexpr const char* BITMAP_UPDATE = "bitmapupdate";
  static constexpr const char* SNAP_PICTURE = "snappicture";
  static constexpr const char* STAGE_CHANGE = "stageevent";
  unsigned stageType;
};
