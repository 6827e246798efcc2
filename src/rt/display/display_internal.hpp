#pragma once
// Tree walks and geometry tests shared by the display classes; not part of the public interface.
#include <functional>

#include "rt/display/display_object.hpp"

namespace rt {

struct DisplayAccess {
  // Preorder over the object, its children and the states of buttons (each object once).
  static void forEachInSubtree(DisplayObject& root, const std::function<void(DisplayObject&)>& visit);
  // Whether the drawn geometry of obj covers a point given in obj's parent space: visibility and
  // masks count; objects that serve as masks draw nothing.
  static bool shapeHit(const DisplayObject& obj, Point parentPt);
  // Whether obj's mask covers a point in obj's parent space. A mask in the tree sits where the tree
  // puts it; a mask outside the tree is placed in obj's parent space, like a sibling.
  static bool maskContains(const DisplayObject& obj, Point parentPt);
};

namespace display_internal {
inline void forEachInSubtree(DisplayObject& root, const std::function<void(DisplayObject&)>& visit) {
  DisplayAccess::forEachInSubtree(root, visit);
}
inline bool shapeHit(const DisplayObject& obj, Point parentPt) { return DisplayAccess::shapeHit(obj, parentPt); }
inline bool maskContains(const DisplayObject& obj, Point parentPt) { return DisplayAccess::maskContains(obj, parentPt); }
}  // namespace display_internal

}  // namespace rt
