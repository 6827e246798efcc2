#include "rt/host/input_router.hpp"

#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"

namespace rt {

InputRouter::InputRouter(Stage& stage, SwipeThresholds swipe)
    : stage_(stage), box_(Letterbox::fit(stage.stageWidth(), stage.stageHeight(), stage.stageWidth(), stage.stageHeight())),
      swipe_(swipe) {}

void InputRouter::pointerDown(double windowX, double windowY, int64_t timeMs) {
  const auto p = box_.toStage(windowX, windowY);
  stage_.pointerDown(p.x, p.y);
  swipe_.press(p.x, p.y, timeMs);
}

void InputRouter::pointerMove(double windowX, double windowY) {
  const auto p = box_.toStage(windowX, windowY);
  stage_.pointerMove(p.x, p.y);
}

void InputRouter::pointerUp(double windowX, double windowY, int64_t timeMs, Pointer kind) {
  const auto p = box_.toStage(windowX, windowY);
  stage_.pointerUp(p.x, p.y);
  // The release and its click come first; a swipe is reported on top of them.
  if (auto s = swipe_.release(p.x, p.y, timeMs)) stage_.swipe(s->offsetX, s->offsetY);
  if (kind == Pointer::Touch) stage_.pointerLeave();
}

void InputRouter::pointerLeave() {
  swipe_.cancel();
  stage_.pointerLeave();
}

TextField* InputRouter::focusedInputField() const {
  auto* field = dynamic_cast<TextField*>(stage_.focus());
  return field && field->type() == TextFieldType::Input ? field : nullptr;
}

void InputRouter::keyDown(const MappedKey& key) {
  // The stage runs the defaults of the text fields (Backspace, Enter); the back key's is the host's.
  const bool proceed = stage_.keyDown(key.keyCode, key.charCode);
  if (proceed && key.keyCode == keys::kBack && onBackDefault) onBackDefault();
}

void InputRouter::keyUp(const MappedKey& key) { stage_.keyUp(key.keyCode, key.charCode); }

void InputRouter::textInput(const std::string& utf8) {
  if (!utf8.empty()) stage_.textInput(utf8);
}

}  // namespace rt
