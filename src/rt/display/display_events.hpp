#pragma once
// Pointer, keyboard, focus and gesture events of the display tree.
#include <cstdint>
#include <string>

#include "rt/core/event.hpp"

namespace rt {

namespace events {
inline constexpr const char* kMouseDown = "mouseDown";
inline constexpr const char* kMouseUp = "mouseUp";
inline constexpr const char* kMouseMove = "mouseMove";
inline constexpr const char* kClick = "click";
inline constexpr const char* kMouseOver = "mouseOver";
inline constexpr const char* kMouseOut = "mouseOut";
inline constexpr const char* kRollOver = "rollOver";
inline constexpr const char* kRollOut = "rollOut";
inline constexpr const char* kMouseLeave = "mouseLeave";  // on the stage: the pointer left the window
inline constexpr const char* kKeyDown = "keyDown";
inline constexpr const char* kKeyUp = "keyUp";
inline constexpr const char* kFocusIn = "focusIn";
inline constexpr const char* kFocusOut = "focusOut";
inline constexpr const char* kTextInput = "textInput";
inline constexpr const char* kSwipe = "gestureSwipe";
inline constexpr const char* kResize = "resize";
}  // namespace events

class InteractiveObject;

class MouseEvent : public Event {
 public:
  MouseEvent(std::string type, bool bubbles = true) : Event(std::move(type), bubbles, false) {}
  double stageX = 0, stageY = 0;
  double localX = 0, localY = 0;  // in the current target's space while it runs
  bool buttonDown = false;
  InteractiveObject* relatedObject = nullptr;  // over/out: the object on the other side
};

class KeyboardEvent : public Event {
 public:
  KeyboardEvent(std::string type, uint32_t code, uint32_t chr = 0)
      : Event(std::move(type), true, true), keyCode(code), charCode(chr) {}
  uint32_t keyCode;   // 13 Enter, 8 Backspace, 27 Escape, 16777238 the device back key ...
  uint32_t charCode;
};

namespace keys {
inline constexpr uint32_t kEnter = 13;
inline constexpr uint32_t kBackspace = 8;
inline constexpr uint32_t kEscape = 27;
inline constexpr uint32_t kBack = 16777238;  // the device back key
inline constexpr uint32_t kEnd = 35, kHome = 36, kLeft = 37, kRight = 39;
}  // namespace keys

class TextInputEvent : public Event {
 public:
  explicit TextInputEvent(std::string t) : Event(events::kTextInput, true, true), text(std::move(t)) {}
  std::string text;  // UTF-8
};

// A horizontal swipe: offsetX is -1 (to the left) or +1; offsetY 0 for a horizontal one.
class SwipeEvent : public Event {
 public:
  SwipeEvent(int dx, int dy) : Event(events::kSwipe, true, false), offsetX(dx), offsetY(dy) {}
  int offsetX, offsetY;
};

}  // namespace rt
