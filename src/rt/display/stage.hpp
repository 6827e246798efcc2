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
  // The application's stage size (AppConfig); a size that is not positive and finite gives that too.
  Stage();
  Stage(double width, double height);
  ~Stage() override;
  NodeKind kind() const override { return NodeKind::Stage; }

  double stageWidth() const { return width_; }
  double stageHeight() const { return height_; }
  double frameRate() const;
  void setFrameRate(double fps);

  // Hooks the stage to the loop: each frame tick advances playing clips on the stage (parents before
  // children), then dispatches "enterFrame" to every object listening for it.
  // The loop must outlive the attachment (detach, or destroy the stage first).
  void attach(Loop& loop);
  void detach();
  Loop* loop() const { return loop_; }
  // One frame tick by hand (what the loop's frame listener runs).
  void advanceFrame() { frameTick(); }
  // How many objects the last frame tick looked at: what is on the stage plus the enterFrame
  // listeners, never the rest of what is alive.
  std::size_t lastFrameWalk() const { return lastFrameWalk_; }

  // Pointer input, stage coordinates. down+up on the same object makes a click.
  void pointerDown(double x, double y);
  void pointerMove(double x, double y);
  void pointerUp(double x, double y);
  // The pointer left the window (or a touch ended): "mouseLeave" on the stage, out/rollOut on what was under it.
  void pointerLeave();
  Point pointer() const { return pointer_; }
  bool pointerIsDown() const { return down_; }
  // Keyboard: dispatched on the focus (or the stage). Returns false when a listener prevented the default.
  // Default actions on a focused input field: Backspace deletes, Enter breaks the line when
  // multiline, Left, Right, Home and End move the caret.
  bool keyDown(uint32_t keyCode, uint32_t charCode = 0);
  bool keyUp(uint32_t keyCode, uint32_t charCode = 0);
  // Typed text goes to a focused input field ("textInput" first; preventDefault keeps it out).
  void textInput(const std::string& utf8);
  // On the object under the pointer, bubbling to the stage (on the stage when nothing is under it).
  void swipe(int offsetX, int offsetY);

  InteractiveObject* focus() const { return focus_.lock().get(); }
  // "focusOut" on the old focus, "focusIn" on the new; nullptr (or the stage) focuses the stage.
  // Pressing on an input field focuses it; pressing elsewhere takes the focus from a field.
  void setFocus(InteractiveObject* obj);

  // The innermost object under a stage point that takes pointer input (nullptr: the stage itself).
  // Drawn geometry counts at any alpha; invisible objects, masks and what a mask hides do not. An
  // object with mouseEnabled off takes nothing itself and lets the pointer through to what lies
  // beneath, while its children still take input; a container with mouseChildren off takes what its
  // children would (and with mouseEnabled off as well, lets everything through). Geometry of objects
  // that take no input (shapes, pictures) belongs to their container.
  std::shared_ptr<InteractiveObject> hitTarget(double x, double y) const;
  // The object under the dragged sprite at the pointer (the dragged sprite left out), or nullptr.
  std::shared_ptr<InteractiveObject> dropTarget() const;
  // The sprite being dragged, if any.
  std::shared_ptr<DisplayObject> dragged() const;
  // Whether the object under the pointer wants the hand cursor.
  bool handCursorWanted() const;

  // Dragging (Sprite::startDrag forwards here). The sprite follows every pointer move, wherever the
  // pointer is; pointer events meanwhile go to what is under the pointer as usual. One drag at a time.
  void beginDrag(Sprite* sprite, bool lockCenter, std::optional<Rect> bounds);
  void endDrag(Sprite* sprite);

  // Stage-space rectangles changed since the last render (the renderer takes them). Taking them also
  // ends a pending full redraw, which comes out as one rectangle over the whole stage.
  void addDirty(const Rect& r);
  std::vector<Rect> takeDirty();
  // invalidate() queues the object; its new bounds are read when the dirty rectangles are taken.
  void queueBounds(DisplayObject& obj);
  bool fullRedrawPending() const { return fullRedraw_; }
  void requestFullRedraw();

  Rect contentBounds() const override;

 private:
  void frameTick();
  void updateOver(const std::shared_ptr<InteractiveObject>& target);
  void updateButtonStates();
  void dragTo(double x, double y);
  std::shared_ptr<InteractiveObject> focusOnStage() const;
  std::shared_ptr<InteractiveObject> pick(double x, double y, const DisplayObject* skip) const;

  double width_, height_;
  Loop* loop_ = nullptr;
  Loop::HookId frameHook_ = 0;
  std::size_t lastFrameWalk_ = 0;
  Point pointer_;
  bool down_ = false;
  std::weak_ptr<InteractiveObject> over_, pressed_, focus_;
  struct Drag { std::weak_ptr<DisplayObject> sprite; Point offset; std::optional<Rect> bounds; };
  std::optional<Drag> drag_;
  std::vector<Rect> dirty_;
  std::vector<std::weak_ptr<DisplayObject>> queued_;  // objects whose new bounds are due
  bool fullRedraw_ = true;
  bool pointerInside_ = false;
  bool pressedStage_ = false;  // the press went to the stage itself
};

}  // namespace rt
