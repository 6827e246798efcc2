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

  void tipWidth(double w) { m_width = w; }
  void titleFormat(rt::TextFormat f);
  void contentFormat(rt::TextFormat f);
  // Accepted when it occurs unchanged within "right left center"; throws std::invalid_argument otherwise.
  void align(const std::string& value);
  void delay(double ms) { m_delay = ms; }
  void hook(bool on) { m_hook = on; }
  void hookSize(double s) { m_hookSize = s; }
  void cornerRadius(double r) { m_cornerRadius = r; }
  void colors(uint32_t top, uint32_t bottom) { m_colors = {top, bottom}; }
  void autoSize(bool on) { m_autoSize = on; }

  void show(const rt::DisplayObjectPtr& p, const std::string& title, const std::optional<std::string>& content = std::nullopt);
  void hide();

  const std::string& alignment() const { return m_align; }
  double boxWidth() const { return m_width; }
  double boxOffset() const { return m_offSet; }
  double hookPosition() const { return m_hookOffSet; }
  const std::shared_ptr<rt::TextField>& titleField() const { return m_tf; }
  const std::shared_ptr<rt::TextField>& contentField() const { return m_cf; }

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

  double m_width = 200, m_margin = 10, m_cornerRadius = 12, m_hookSize = 10, m_delay = 0;
  std::string m_align = "center";
  bool m_autoSize = false, m_hook = false;
  std::array<uint32_t, 2> m_colors{0xFFFFFF, 0x9C9C9C};
  rt::TextFormat m_titleFormat, m_contentFormat;

  std::weak_ptr<rt::DisplayObject> m_parentObject;
  rt::Stage* m_stage = nullptr;
  std::shared_ptr<rt::TextField> m_tf, m_cf;
  double m_offSet = 0, m_hookOffSet = 0;
  std::shared_ptr<rt::tween::Tween> m_fade;
  rt::Guard guard_;
  std::shared_ptr<rt::Timer> m_timer;
};
