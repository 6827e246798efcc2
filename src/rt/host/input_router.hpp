#pragma once
// Delivers the person's input to the stage: window pixels through the letterbox into stage
// coordinates, mapped keys with their default actions, typed text, and swipes recognised from drags.
// SDL-free, so it can be driven directly.
#include <cstdint>
#include <functional>
#include <string>

#include "rt/host/key_map.hpp"
#include "rt/host/letterbox.hpp"
#include "rt/host/swipe_detector.hpp"

namespace rt {

class Stage;
class TextField;

class InputRouter {
 public:
  explicit InputRouter(Stage& stage, SwipeThresholds swipe = {});

  void setLetterbox(const Letterbox& box) { box_ = box; }
  const Letterbox& letterbox() const { return box_; }

  // One pointer for mouse and touch, in window pixels; times in milliseconds on any steady clock.
  void pointerDown(double windowX, double windowY, int64_t timeMs);
  void pointerMove(double windowX, double windowY);
  // A finger lifted from a touch screen leaves as well: what it was on gets its out/rollOut (buttons
  // go back to their up state), since no pointer stays hovering there.
  enum class Pointer { Mouse, Touch };
  void pointerUp(double windowX, double windowY, int64_t timeMs, Pointer kind = Pointer::Mouse);
  void pointerLeave();

  // Dispatched on the stage's focus. When no listener prevents it, the key's default runs:
  // Backspace deletes in a focused input field (the stage does that), the back key calls onBackDefault.
  void keyDown(const MappedKey& key);
  void keyUp(const MappedKey& key);
  void textInput(const std::string& utf8);

  // The back key's default action. Empty: nothing happens (a desktop has nothing to go back to).
  std::function<void()> onBackDefault;

  // The input field holding the keyboard focus, if any (text entry is switched on for it).
  TextField* focusedInputField() const;

 private:
  Stage& stage_;
  Letterbox box_;
  SwipeDetector swipe_;
};

}  // namespace rt
