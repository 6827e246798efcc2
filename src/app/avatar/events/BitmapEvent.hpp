#pragma once
// A decoded picture on its way into the work area.
#include <memory>
#include <string>

#include "rt/core/event.hpp"
#include "rt/core/pixels.hpp"

class BitmapEvent : public rt::Event {
 public:
  BitmapEvent(std::string type, std::shared_ptr<const rt::PixelBuffer> pixels, bool bubbles = false,
              bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable), bitmapData(std::move(pixels)) {}
  static constexpr const char* BITMAPDATA_UPDATE = "bitmapdataupdate";
  std::shared_ptr<const rt::PixelBuffer> bitmapData;
};
