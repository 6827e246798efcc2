#pragma once
// A window onto content larger than itself, scrolled by dragging a finger over the content, with
// a short fling after release and a thin indicator that fades once the content is at rest.
//
// - ScrollableContainer: the masked window; its item operations act on the content group, so a
//   caller never sees the mask or the bar. `width`/`height` are the window's size.
// - ScrollControler: drag, fling, clamping and optional up/down button clips.
// - ScrollBar: the indicator drawn over the window.
//
// Physics, in frames of the stage: while the finger is down the content follows it on the
// vertical axis only, unclamped (it can be pulled past either end). On release each axis gets the
// speed "distance per 20 ms of the gesture", in points per frame, and both axes are clamped. After
// release, every frame drops speeds below 4 to 0, moves the content by its speeds, clamps, and
// steps each speed 1 toward 0; when both are 0 the bar fades and the frames stop. A content no
// larger than its window on an axis is held at 0 there, and a disabled axis never moves: the finger
// moves only an enabled axis and a release gives a disabled one no speed.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rt/display/display_object.hpp"

namespace rt {

class ScrollBar : public Shape {
 public:
  bool horizontalScrollEnabled = true;
  bool verticalScrollEnabled = true;
  double visibleWidth = 0, visibleHeight = 0, contentWidth = 0, contentHeight = 0;

  // Redraws the indicator for the content at (scrollX, scrollY).
  void update(double scrollX, double scrollY);
  // Fades the indicator out over 0.5 s, then erases it and puts the alpha back to 1.
  void clear();
  bool fading() const { return fading_; }
  // The vertical thumb as last drawn (start and length along the track), 0 when none.
  double thumbStart() const { return thumbStart_; }
  double thumbLength() const { return thumbLength_; }

 private:
  bool fading_ = false;
  double thumbStart_ = 0, thumbLength_ = 0;
};

class ScrollControler {
 public:
  ScrollControler(DisplayObjectContainer& window, Sprite& content, ScrollBar& bar);
  ~ScrollControler();
  ScrollControler(const ScrollControler&) = delete;
  ScrollControler& operator=(const ScrollControler&) = delete;

  bool horizontalScrollEnabled = true;
  bool verticalScrollEnabled = true;
  double visibleWidth = 0, visibleHeight = 0, contentWidth = 0, contentHeight = 0;

  void setUpButton(std::shared_ptr<InteractiveObject> button);
  void setDownButton(std::shared_ptr<InteractiveObject> button);

  bool following() const { return follow_; }
  bool moving() const { return frames_; }
  double speedX() const { return speedX_; }
  double speedY() const { return speedY_; }

  // Clamps one axis as described above (also used on every size change).
  void clampX();
  void clampY();

 private:
  enum class Step { None, Fling, Button };
  void onStage(Event& e);
  void onLeaveStage(Event& e);
  void onPress(Event& e);
  void onRelease(Event& e);
  void onPointerLeave(Event& e);
  void onFrame(Event& e);
  void onUp(Event& e);
  void onDown(Event& e);
  void startFrames(Step step);
  void stopFrames();
  Point pointer() const;
  void listenRelease(bool on);
  void redrawBar();

  DisplayObjectContainer& window_;
  Sprite& content_;
  ScrollBar& bar_;
  std::weak_ptr<InteractiveObject> up_, down_;
  Stage* stage_ = nullptr;  // where the press and leave listeners are
  bool follow_ = false;
  bool frames_ = false;
  Step step_ = Step::None;
  Point start_, offset_;
  int64_t startMs_ = 0;
  double speedX_ = 0, speedY_ = 0;
  bool left_ = true, up_dir_ = true;  // directions of the last gesture or button
};

class ScrollableContainer : public Sprite {
 public:
  ScrollableContainer();
  ~ScrollableContainer() override;

  // Window size (not the drawn size). Setting the current value does nothing.
  double width() const { return visibleWidth_; }
  double height() const { return visibleHeight_; }
  void setWidth(double w);
  void setHeight(double h);
  void setHorizontalScrollEnabled(bool on);
  void setVerticalScrollEnabled(bool on);
  bool horizontalScrollEnabled() const { return horizontal_; }
  bool verticalScrollEnabled() const { return vertical_; }

  // Content size: the largest right edge of the items, and the largest bottom edge plus 5.
  double contentWidth() const { return contentWidth_; }
  double contentHeight() const { return contentHeight_; }

  // Style record: "bgColor" (0xFFFFFF), "bgAlpha" (1), optional "borderColor".
  std::optional<double> getStyle(const std::string& name) const;
  void setStyle(const std::string& name, double value);

  // A pending redraw runs once before the next render; false drops it.
  bool needUpdate() const { return needUpdate_; }
  void setNeedUpdate(bool on);
  // Measures the content and redraws at once.
  void validateNow();
  int updateCount() const { return updates_; }

  // The items: what callers add goes into the content group.
  DisplayObjectPtr addItem(DisplayObjectPtr child);
  DisplayObjectPtr addItemAt(DisplayObjectPtr child, int index);
  DisplayObjectPtr removeItem(const DisplayObjectPtr& child);
  DisplayObjectPtr removeItemAt(int index);
  void setItemIndex(const DisplayObjectPtr& child, int index);
  DisplayObjectPtr getItemAt(int index) const;
  DisplayObjectPtr getItemByName(const std::string& name) const;
  int getItemIndex(const DisplayObject* child) const;
  int numItems() const;

  const std::shared_ptr<Sprite>& contentGroup() const { return content_; }
  const std::shared_ptr<ScrollBar>& bar() const { return bar_; }
  ScrollControler& controler() { return *controler_; }

 private:
  void measure();
  void update();
  void share();

  std::shared_ptr<Sprite> content_;
  std::shared_ptr<Shape> mask_;
  std::shared_ptr<ScrollBar> bar_;
  std::unique_ptr<ScrollControler> controler_;
  bool horizontal_ = true, vertical_ = true;
  double visibleWidth_ = 0, visibleHeight_ = 0, contentWidth_ = 0, contentHeight_ = 0;
  double bgColor_ = 0xFFFFFF, bgAlpha_ = 1;
  std::optional<double> borderColor_;
  bool needUpdate_ = false;
  int updates_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt
