#pragma once
// The application's window: shows the stage's pixels letterboxed (whole stage visible, aspect kept,
// top aligned, black bars), resizable, switchable between full screen and normal display, with the
// system pointer's shape and visibility. Works with SDL's dummy and offscreen video drivers too
// (nothing to see there; presenting is then a quiet no-op if the driver has no renderer).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/app_config.hpp"
#include "rt/core/pixels.hpp"
#include "rt/display/geometry.hpp"
#include "rt/host/letterbox.hpp"

namespace rt {

enum class CursorShape { Auto, Hand };

class Window {
 public:
  struct Options {
    std::string title = appConfig().windowTitle;
    int stageWidth = appConfig().stageWidth, stageHeight = appConfig().stageHeight;
    int width = stageWidth, height = stageHeight;  // the window's first size, in window pixels
    bool fullscreen = false;
  };

  // Starts SDL's video and opens the window. nullptr (and a message in *error) when that fails.
  static std::unique_ptr<Window> open(const Options& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  uint32_t id() const;  // SDL's window id, to match window events
  void setTitle(const std::string& title);

  // Uploads a frame (only the given stage areas when the rest is unchanged since the last one) and
  // shows it. The picture is kept, so expose and resize can show it again.
  void present(const PixelBuffer& frame, const std::vector<Rect>* changedAreas = nullptr);
  // Shows the last frame again (after a resize or expose).
  void refresh();
  bool hasFrame() const { return hasFrame_; }

  // Window pixels (as pointer events report them) to stage coordinates.
  Letterbox inputLetterbox() const;
  int stageWidth() const { return stageW_; }
  int stageHeight() const { return stageH_; }

  bool fullscreen() const;
  // Full screen (desktop size) or the normal window. A refusal by the system is ignored.
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen()); }

  void setCursor(CursorShape shape);
  CursorShape cursor() const { return cursor_; }
  void setCursorVisible(bool visible);
  bool cursorVisible() const { return cursorVisible_; }

  // Where typed text is being composed (IME candidates show next to it), in stage coordinates.
  void setTextInputRect(double stageX, double stageY, double stageW, double stageH);

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl, int stageW, int stageH);
  void draw();

  std::unique_ptr<Impl> impl_;
  int stageW_, stageH_;
  bool hasFrame_ = false;
  CursorShape cursor_ = CursorShape::Auto;
  bool cursorVisible_ = true;
};

}  // namespace rt
