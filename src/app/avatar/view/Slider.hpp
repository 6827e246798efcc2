#pragma once
// A horizontal slider over an art clip holding a "track" and a "thumb". The value snaps to whole
// intervals between minimum and maximum; without live dragging, "change" comes only when the
// thumb is let go (or the track is pressed).
#include <memory>

#include "rt/core/event.hpp"
#include "rt/display/movie_clip.hpp"

class Slider : public rt::EventDispatcher {
 public:
  static constexpr const char* CHANGE = "change";
  explicit Slider(std::shared_ptr<rt::MovieClip> art);
  ~Slider() override;

  int value() const { return value_; }
  void setValue(int v);
  void setRange(int minimum, int maximum, int snapInterval);
  int minimum() const { return min_; }
  int maximum() const { return max_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  const std::shared_ptr<rt::MovieClip>& art() const { return art_; }
  // The thumb's x for a value (tests drag to it).
  double thumbXFor(int v) const;

 private:
  void onThumbDown(rt::Event&);
  void onRelease(rt::Event&);
  void onTrackDown(rt::Event& e);
  int valueAt(double thumbX) const;
  void changed();

  std::shared_ptr<rt::MovieClip> art_;
  std::shared_ptr<rt::Sprite> thumb_;
  std::shared_ptr<rt::DisplayObject> track_;
  int value_ = 0, min_ = 0, max_ = 10, snap_ = 1;
  bool enabled_ = true, dragging_ = false;
};
