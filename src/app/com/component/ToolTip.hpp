#pragma once
// A box with a title and an optional content text that fades in next to the pointer, follows it
// with a hook pointing at it, and fades out when the pointer leaves the object it was shown for.
// One object serves one show and its hide. It never takes pointer input itself.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "rt/core/guard.hpp"
#include "rt/core/timer.hpp"
#include "rt/display/display_object.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"
#include "rt/tween/tween.hpp"

class ToolTip : public rt::Sprite {
 public:
  ToolTip();
  ~ToolTip() override;

  void tipWidth(double w) { width_ = w; }
  void titleFormat(rt::TextFormat f);
  void contentFormat(rt::TextFormat f);
  // Accepted when it occurs unchanged within "right left center"; throws std::invalid_argument otherwise.
  void align(const std::string& value);
  void delay(double ms) { delay_ = ms; }
  void hook(bool on) { hook_ = on; }
  void hookSize(double s) { hookSize_ = s; }
  void cornerRadius(double r) { cornerRadius_ = r; }
  void colors(uint32_t top, uint32_t bottom) { colors_ = {top, bottom}; }
  void autoSize(bool on) { autoSize_ = on; }

  void show(const rt::DisplayObjectPtr& p, const std::string& title, const std::optional<std::string>& content = std::nullopt);
  void hide();

  const std::string& alignment() const { return align_; }
  double boxWidth() const { return width_; }
  double boxOffset() const { return offset_; }
  double hookPosition() const { return hookOffset_; }
  const std::shared_ptr<rt::TextField>& titleField() const { return tf_; }
  const std::shared_ptr<rt::TextField>& contentField() const { return cf_; }

  static bool isDeviceFont(const std::string& font);

 private:
  std::shared_ptr<rt::TextField> makeField(const std::string& html, const rt::TextFormat& format);
  void drawBox();
  void follow(rt::Event&);
  void onLeave(rt::Event&);
  void onDelayEnd(rt::Event&);
  void fadeTo(double alpha, bool thenRemove);
  void cleanUp();
  rt::Point pointer() const;

  double width_ = 200, margin_ = 10, cornerRadius_ = 12, hookSize_ = 10, delay_ = 0;
  std::string align_ = "center";
  bool autoSize_ = false, hook_ = false;
  std::array<uint32_t, 2> colors_{0xFFFFFF, 0x9C9C9C};
  rt::TextFormat titleFormat_, contentFormat_;

  std::weak_ptr<rt::DisplayObject> parentObject_;
  rt::Stage* stage_ = nullptr;
  std::shared_ptr<rt::TextField> tf_, cf_;
  double offset_ = 0, hookOffset_ = 0;
  std::shared_ptr<rt::tween::Tween> fade_;
  rt::Guard guard_;
  std::shared_ptr<rt::Timer> timer_;
};
