#pragma once
// The display tree. Ownership: every display object is held by std::shared_ptr (create them with
// rt::make<T>(...)); a container owns its children; `parent()` is a plain back pointer. During event
// dispatch and frame scripts the objects involved are held alive by the dispatcher, so a handler may
// remove or drop the object it runs on. Objects off the stage do not advance their timelines.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/core/event.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/filters.hpp"
#include "rt/display/geometry.hpp"
#include "rt/display/graphics.hpp"

namespace rt {

class DisplayObjectContainer;
class Stage;
namespace art {
class Bundle;
}

enum class NodeKind { Shape, Bitmap, Text, Button, Sprite, MovieClip, Stage, Loader };

// Two-phase construction: make<T>() constructs, then calls postConstruct(), where a base class may
// run hooks that a subclass overrides (a constructor cannot call them virtually in C++).
class TwoPhase {
 public:
  virtual ~TwoPhase() = default;
  virtual void postConstruct() {}
};

template <class T, class... A>
std::shared_ptr<T> make(A&&... args) {
  auto p = std::make_shared<T>(std::forward<A>(args)...);
  // Through a reference: make_shared never yields null, and a pointer cast across several bases
  // makes the compiler warn of a null dereference.
  if constexpr (std::is_base_of_v<TwoPhase, T>) static_cast<TwoPhase&>(*p).postConstruct();
  return p;
}

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  ~DisplayObject() override;
  virtual NodeKind kind() const = 0;

  std::shared_ptr<DisplayObject> self() { return shared_from_this(); }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  double x() const { return x_; }
  double y() const { return y_; }
  void setX(double v);
  void setY(double v);
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  void setScaleX(double v);
  void setScaleY(double v);
  double rotation() const { return rotation_; }  // degrees, -180..180
  void setRotation(double deg);
  double alpha() const { return alpha_; }
  void setAlpha(double a);  // clamped to 0..1; non-finite values are ignored, as by every setter
  bool visible() const { return visible_; }
  void setVisible(bool v);

  // Bounds in the parent's space after scale and rotation; setting them scales. The setter solves
  // for the scale of the axis that contributes most (scaleX for width unless turned near 90 degrees)
  // and keeps the other; when that axis cannot reach the value alone, both scales shrink together.
  // Negative, non-finite values and objects without content change nothing.
  double width() const;
  double height() const;
  void setWidth(double w);
  void setHeight(double h);

  // Skew of the y axis against the x axis, in degrees (0 for art without skew). Kept so that a
  // placement's matrix survives decomposition into the fields unchanged.
  double skew() const { return skew_; }
  // The local transform (position, scale, rotation, skew) and its setter (decomposes into the fields;
  // a mirrored matrix gives a negative scaleY).
  Matrix transform() const;
  void setTransform(const Matrix& m);
  // Transform from local space to stage space (or to the root when off stage).
  Matrix concatenatedTransform() const;

  DisplayObjectContainer* parent() const { return parent_; }
  Stage* stage() const { return stage_; }
  DisplayObject* root() const;
  // The object that shows this one: the parent, or the button whose state this is (transforms and
  // stage bounds go through it; events bubble through parents only).
  DisplayObject* displayParent() const;

  std::shared_ptr<DisplayObject> mask() const { return mask_; }
  // The object this one masks (nullptr when it masks nothing); the renderer draws masks only as masks.
  DisplayObject* maskedBy() const { return maskedBy_; }
  void setMask(std::shared_ptr<DisplayObject> m);
  const std::vector<Filter>& filters() const { return filters_; }
  void setFilters(std::vector<Filter> f);
  bool cacheAsBitmap() const { return cacheAsBitmap_; }
  void setCacheAsBitmap(bool v) { cacheAsBitmap_ = v; }

  // Geometry of what this object draws, in its own space (children included for containers).
  virtual Rect contentBounds() const = 0;
  // Bounds relative to another object's space (nullptr: this object's own space).
  Rect getBounds(const DisplayObject* targetSpace) const;
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;
  // Bounding-box overlap in stage space.
  bool hitTestObject(const DisplayObject& other) const;
  // Stage-space point: with shapeFlag, against the drawn geometry (masks honoured); otherwise the bounds.
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
  // Shape test in local space, ignoring masks and visibility of ancestors.
  virtual bool hitContent(Point local) const = 0;

  // Capture (stage .. parent), target, then bubble (parent .. stage) when the event bubbles.
  // The path is fixed when dispatch starts; each object's listeners are read when the event reaches it.
  bool dispatchEvent(Event& event) override;
  using EventDispatcher::dispatchEvent;

  // Marks this object's area for the next render pass (and requests one): the area drawn last time
  // at once, the new area when the stage hands out its dirty rectangles.
  void invalidate();
  // Renderer bookkeeping: the stage-space area drawn last time (empty when not drawn); for a container
  // the area of its whole subtree.
  Rect lastDrawnBounds;
  // Grows with every invalidate() of this object itself (not of its children).
  uint64_t renderVersion() const { return version_; }

  // The art bundle this object was made from (set by the bundle), kept alive as long as the object:
  // a bundle lives while anything made from it does.
  const std::shared_ptr<const art::Bundle>& madeFrom() const { return madeFrom_; }
  void setMadeFrom(std::shared_ptr<const art::Bundle> bundle) { madeFrom_ = std::move(bundle); }

  // Display objects alive on this thread.
  static std::size_t liveCount();

 protected:
  DisplayObject();
  // Called when the object joins or leaves a stage (the notices go out from the container).
  virtual void onStageChanged() {}

  void listeningChanged(const std::string& type, bool now) override;

 private:
  friend class DisplayObjectContainer;
  friend class Stage;
  friend class SimpleButton;
  friend class MovieClip;
  friend struct DisplayAccess;
  void setStageRecursive(Stage* s, std::vector<std::shared_ptr<DisplayObject>>& joined);
  // Every object alive on this thread that listens for enterFrame, oldest first.
  static std::vector<std::shared_ptr<DisplayObject>> frameListeners();

  std::string name_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, skew_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool cacheAsBitmap_ = false;
  DisplayObjectContainer* parent_ = nullptr;
  Stage* stage_ = nullptr;
  std::shared_ptr<DisplayObject> mask_;
  DisplayObject* maskedBy_ = nullptr;  // the object this one masks, if any
  DisplayObject* holder_ = nullptr;    // the button showing this object as one of its states
  std::vector<Filter> filters_;
  uint64_t version_ = 0;
  uint64_t serial_ = 0;        // creation order, for a stable enterFrame order
  std::shared_ptr<const art::Bundle> madeFrom_;
  bool boundsQueued_ = false;  // the stage will read this object's new bounds at takeDirty
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class InteractiveObject : public DisplayObject {
 public:
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  bool tabEnabled() const { return tabEnabled_; }
  void setTabEnabled(bool v) { tabEnabled_ = v; }
  // The hand pointer over this object (sprites: when buttonMode is on; buttons: by default).
  virtual bool wantsHandCursor() const { return false; }

 private:
  bool mouseEnabled_ = true;
  bool tabEnabled_ = false;
};

class DisplayObjectContainer : public InteractiveObject {
 public:
  ~DisplayObjectContainer() override;
  int numChildren() const { return static_cast<int>(children_.size()); }
  // Adding a child again moves it to the top; a child of another container moves here. Adding null,
  // the container itself or one of its ancestors (a cycle) or a stage changes nothing.
  DisplayObjectPtr addChild(DisplayObjectPtr child);
  DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
  DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
  DisplayObjectPtr removeChild(DisplayObject* child);
  DisplayObjectPtr removeChildAt(int index);
  void removeChildren();
  DisplayObjectPtr getChildAt(int index) const;
  DisplayObjectPtr getChildByName(const std::string& name) const;
  template <class T>
  std::shared_ptr<T> getChild(const std::string& name) const { return std::dynamic_pointer_cast<T>(getChildByName(name)); }
  int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
  void setChildIndex(const DisplayObjectPtr& child, int index);
  void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
  bool contains(const DisplayObject* obj) const;  // itself or any descendant
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  Rect contentBounds() const override;
  bool hitContent(Point local) const override;

 protected:
  // Subclasses that draw something of their own beneath the children (sprites' graphics).
  virtual Rect ownBounds() const { return {}; }
  virtual bool ownHit(Point) const { return false; }
  // Timeline hooks: children placed by a timeline vs added by code (see MovieClip).
  virtual void childRemovedByCode(DisplayObject*) {}

 private:
  friend class MovieClip;
  void attach(DisplayObjectPtr child, int index);
  DisplayObjectPtr detach(int index);
  // Removes the child at index: "removed", then "removedFromStage" through the subtree unless the child
  // stays on `keepStage` (a move within the stage). byCode tells the timeline that code took it.
  DisplayObjectPtr removeAt(int index, Stage* keepStage, bool byCode);
  std::vector<DisplayObjectPtr> children_;
  bool mouseChildren_ = true;
};

class Sprite : public DisplayObjectContainer {
 public:
  Sprite();
  NodeKind kind() const override { return NodeKind::Sprite; }
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  bool buttonMode() const { return buttonMode_; }
  void setButtonMode(bool v) { buttonMode_ = v; }
  bool useHandCursor() const { return useHandCursor_; }
  void setUseHandCursor(bool v) { useHandCursor_ = v; }
  bool wantsHandCursor() const override { return buttonMode_ && useHandCursor_; }

  // Another object whose shape catches the pointer for this sprite.
  std::shared_ptr<DisplayObject> hitArea() const { return hitArea_; }
  void setHitArea(std::shared_ptr<DisplayObject> h) { hitArea_ = std::move(h); }

  // Dragging follows the pointer, keeping the grab offset (or centred), within bounds in the parent's space.
  void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
  void stopDrag();

 protected:
  Rect ownBounds() const override { return graphics_.bounds(); }
  bool ownHit(Point p) const override { return graphics_.hitTest(p); }

 private:
  Graphics graphics_;
  bool buttonMode_ = false, useHandCursor_ = true;
  std::shared_ptr<DisplayObject> hitArea_;
};

class Shape : public DisplayObject {
 public:
  Shape();
  NodeKind kind() const override { return NodeKind::Shape; }
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  Rect contentBounds() const override { return graphics_.bounds(); }
  bool hitContent(Point p) const override { return graphics_.hitTest(p); }

 private:
  Graphics graphics_;
};

// A picture. Its pixels are shared (several Bitmaps may show one picture).
class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<const PixelBuffer> data = nullptr, bool smoothing = true);
  NodeKind kind() const override { return NodeKind::Bitmap; }
  std::shared_ptr<const PixelBuffer> bitmapData() const { return data_; }
  void setBitmapData(std::shared_ptr<const PixelBuffer> d);
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool s) { smoothing_ = s; invalidate(); }
  Rect contentBounds() const override;
  // Pictures catch the pointer on their whole rectangle, like the platform's bitmaps.
  bool hitContent(Point p) const override;

 private:
  std::shared_ptr<const PixelBuffer> data_;
  bool smoothing_;
};

}  // namespace rt
