#pragma once
// The application's window: shows the stage's pixels letterboxed (whole stage visible, aspect kept,
// top aligned, black bars), resizable, switchable between full screen and normal display, with the
// system pointer's shape and visibility. Frames go to the window's own surface, updated by
// rectangles. Works with SDL's dummy and offscreen video drivers too (nothing to see there).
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

  // Shows a frame on the window's surface: only the given stage areas when the same buffer was
  // presented before and the rest of it is unchanged. The window refers to the buffer (no copy) to
  // show it again on expose and resize, so it must outlive the window or the next present.
  void present(const PixelBuffer& frame, const std::vector<Rect>* changedAreas = nullptr);
  // Shows the last frame again (after a resize or expose).
  void refresh();
  bool hasFrame() const { return frame_ != nullptr; }
  // How frames reach the screen, for reports: "window surface" (drawn here) or "texture" (SDL's
  // texture framebuffer, when the environment asked for it).
  static const char* presentation();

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
  // Everything (null) or the changed stage areas of the last frame.
  void draw(const std::vector<Rect>* changedAreas);

  std::unique_ptr<Impl> impl_;
  int stageW_, stageH_;
  const PixelBuffer* frame_ = nullptr;
  int frameW_ = 0, frameH_ = 0;
  const void* surface_ = nullptr;  // the surface drawn last, to see when SDL made a new one
  int surfaceW_ = 0, surfaceH_ = 0;
  bool warned_ = false;
  CursorShape cursor_ = CursorShape::Auto;
  bool cursorVisible_ = true;
};

}  // namespace rt
