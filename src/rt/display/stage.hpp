#pragma once
// The root of the display tree: owns the pointer, keyboard focus, dragging and the frame tick.
// Pointer input arrives in stage coordinates (the host maps window pixels through the letterbox).
#include <functional>
#include <memory>
#include <optional>

#include "rt/core/loop.hpp"
#include "rt/display/display_object.hpp"
#include "rt/display/movie_clip.hpp"

namespace rt {

class TextField;

class Stage : public DisplayObjectContainer {
 public:
  Stage(double width = 1280, double height = 800);
  ~Stage() override;
  NodeKind kind() const override { return NodeKind::Stage; }

  double stageWidth() const { return width_; }
  double stageHeight() const { return height_; }
  double frameRate() const;
  void setFrameRate(double fps);

  // Hooks the stage to the loop: each frame tick advances playing clips on the stage (parents before
  // children), then dispatches "enterFrame" to every object listening for it.
  void attach(Loop& loop);
  void detach();

  // Pointer input, stage coordinates. down+up on the same object makes a click.
  void pointerDown(double x, double y);
  void pointerMove(double x, double y);
  void pointerUp(double x, double y);
  void pointerLeave();
  Point pointer() const { return pointer_; }
  bool pointerIsDown() const { return down_; }
  // Keyboard: dispatched on the focus (or the stage). Returns false when a listener prevented the default.
  bool keyDown(uint32_t keyCode, uint32_t charCode = 0);
  bool keyUp(uint32_t keyCode, uint32_t charCode = 0);
  void textInput(const std::string& utf8);
  void swipe(int offsetX, int offsetY);

  InteractiveObject* focus() const { return focus_.lock().get(); }
  void setFocus(InteractiveObject* obj);

  // The innermost object under a stage point that takes pointer input (nullptr: the stage itself).
  std::shared_ptr<InteractiveObject> hitTarget(double x, double y) const;
  // Whether the object under the pointer wants the hand cursor.
  bool handCursorWanted() const;

  // Dragging (Sprite::startDrag forwards here).
  void beginDrag(Sprite* sprite, bool lockCenter, std::optional<Rect> bounds);
  void endDrag(Sprite* sprite);

  // Stage-space rectangles changed since the last render (the renderer takes them).
  void addDirty(const Rect& r);
  std::vector<Rect> takeDirty();
  bool fullRedrawPending() const { return fullRedraw_; }
  void requestFullRedraw();

  Rect contentBounds() const override;

 private:
  void frameTick();
  void updateOver(const std::shared_ptr<InteractiveObject>& target);
  void dragTo(double x, double y);

  double width_, height_;
  Loop* loop_ = nullptr;
  Loop::HookId frameHook_ = 0;
  Point pointer_;
  bool down_ = false;
  std::weak_ptr<InteractiveObject> over_, pressed_, focus_;
  struct Drag { std::weak_ptr<DisplayObject> sprite; Point offset; std::optional<Rect> bounds; };
  std::optional<Drag> drag_;
  std::vector<Rect> dirty_;
  bool fullRedraw_ = true;
};

}  // namespace rt
