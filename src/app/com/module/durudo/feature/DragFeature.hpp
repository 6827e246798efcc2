#pragma once
// Drag objects into a box and tell afterwards whether the box holds exactly the objects that
// belong there.
//
//   DragFeature f({{apple, true}, {ball, false}}, kuang);   // listens at once
//   ...                                                      // the child drags
//   f.getResult();                                          // every destination in, nothing else
//   f.cleared();                                            // stops listening; objects stay put
//
// An object is inside the box while its rectangle (registration point in stage coordinates,
// with its width and height) lies wholly within the box's; it shows at opacity 0.5 there while
// dragged. Released inside, it stays and counts as dropped; released elsewhere it jumps home and
// no longer counts. With bounds (a stage rectangle), an object dragged across their edge is
// released at that moment.
//
// Home positions belong to the object, not to one feature: the first feature over a clip records
// where it stands, and every later feature over the same clip puts it back there first, so a
// scene shown again starts with its objects at home.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "rt/core/event.hpp"
#include "rt/display/display_object.hpp"
#include "rt/display/geometry.hpp"

class DragFeature {
 public:
  using Object = std::pair<std::shared_ptr<rt::Sprite>, bool>;  // the clip, and whether it belongs in the box

  DragFeature(std::vector<Object> objects, std::shared_ptr<rt::DisplayObject> box,
              std::optional<rt::Rect> bounds = std::nullopt);
  ~DragFeature();
  DragFeature(const DragFeature&) = delete;
  DragFeature& operator=(const DragFeature&) = delete;

  // True when every dropped object is a destination and all destinations are dropped.
  bool getResult() const;
  // Stops listening: the objects' presses and the stage's moves and releases. A drag under way
  // ends where the object is.
  void cleared();

  // Inspection: the objects released inside the box, in the order of their drops.
  const std::vector<std::shared_ptr<rt::Sprite>>& dropped() const { return dropped_; }
  std::shared_ptr<rt::Sprite> dragged() const { return dragged_; }
  // The destination flag and home position recorded on a clip (none before any feature saw it).
  static std::optional<bool> isDest(const rt::DisplayObject& clip);
  static std::optional<rt::Point> home(const rt::DisplayObject& clip);

 private:
  void onPress(rt::Event& e);
  void onMove(rt::Event& e);
  void onRelease(rt::Event& e);
  void release();
  bool inside(const rt::DisplayObject& obj, const rt::Rect& area) const;
  static rt::Rect stageRect(const rt::DisplayObject& obj);

  std::vector<Object> objects_;
  std::shared_ptr<rt::DisplayObject> box_;
  std::optional<rt::Rect> bounds_;
  std::vector<std::shared_ptr<rt::Sprite>> dropped_;
  std::shared_ptr<rt::Sprite> dragged_;
  std::weak_ptr<rt::EventDispatcher> stage_;
  bool listening_ = false;
};
