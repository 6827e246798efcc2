#pragma once
// A clip the child drags with the pointer: the digit tiles of the missing-digit game (type 0, back
// home after every drop) and the tangram pieces (type 1, staying where they are dropped).
//
// A press lifts the clip to the top of its parent and it follows the pointer; the release, wherever
// the pointer is then, stops the drag and reports "test" on the clip while it still lies where it
// was dropped, so the listener can judge the drop. Then a type 0 clip goes home, and both types go
// back to their home place in the stacking order.
#include <functional>
#include <memory>

#include "rt/display/movie_clip.hpp"

class Digit {
 public:
  static constexpr const char* TEST = "test";

  explicit Digit(std::shared_ptr<rt::MovieClip> mc, unsigned type = 0);
  ~Digit();
  Digit(const Digit&) = delete;
  Digit& operator=(const Digit&) = delete;

  void startMovement();
  void stopMovement();
  void startMouse();
  void stopMouse();
  // Handlers off, any drag stopped, the clip back at its home position and stacking place.
  void cleared();

  const std::shared_ptr<rt::MovieClip>& clip() const { return _mc; }
  bool dragging() const { return dragging_; }
  rt::Point home() const { return _point; }

  // Type 1: a placed piece picked up again calls this once and loses its mark.
  bool isComplete = false;
  std::function<void()> onPickUpPlaced;

  unsigned type;

 private:
  void onPress(rt::Event& e);
  void onRelease(rt::Event& e);
  void endDrag();
  void restoreIndex();

  std::shared_ptr<rt::MovieClip> _mc;
  rt::Point _point;
  int _index = -1;
  bool moving_ = false;
  bool dragging_ = false;
  std::weak_ptr<rt::EventDispatcher> stage_;
};
