/*
 * Walks subtrees and tests points against shapes and their masks. shapeHit checks visibility and
 * the mask in the parent's space, then hands the point to the object's own hit test in local
 * space.
 */
#include "rt/display/display_internal.hpp"

#include <algorithm>

#include "rt/display/movie_clip.hpp"

namespace rt {

void DisplayAccess::forEachInSubtree(DisplayObject& root, const std::function<void(DisplayObject&)>& visit) {
  visit(root);
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(&root)) {
    for (auto& child : c->children()) forEachInSubtree(*child, visit);
  } else if (auto* b = dynamic_cast<SimpleButton*>(&root)) {
    // One object may serve as several button states, so those already visited are remembered.
    const DisplayObject* seen[4] = {};
    int n = 0;
    for (auto& s : {b->upState(), b->overState(), b->downState(), b->hitTestState()}) {
      if (!s || std::find(seen, seen + n, s.get()) != seen + n) continue;
      seen[n++] = s.get();
      forEachInSubtree(*s, visit);
    }
  }
}

bool DisplayAccess::shapeHit(const DisplayObject& obj, Point parentPt) {
  if (!obj.visible_ || obj.maskedBy_) return false;
  if (obj.mask_ && !maskContains(obj, parentPt)) return false;
  return obj.hitContent(obj.transform().inverted().apply(parentPt));
}

bool DisplayAccess::maskContains(const DisplayObject& obj, Point parentPt) {
  const DisplayObject* m = obj.mask_.get();
  if (!m) return true;
  Matrix toParent = m->transform();
  if (m->displayParent()) {
    toParent = m->concatenatedTransform();
    // The mask's matrix climbs to the top of its tree and comes down into obj's parent space, so
    // the mask may sit under a different parent.
    if (const DisplayObject* p = obj.displayParent()) toParent = toParent.then(p->concatenatedTransform().inverted());
  }
  return m->hitContent(toParent.inverted().apply(parentPt));
}

}  // namespace rt
