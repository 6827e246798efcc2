/*
 * Implements the nodes of the display tree: placement, bounds, masks, hit tests, event dispatch
 * and child lists. Containers own their children through shared pointers, while parent_, stage_
 * and maskedBy_ are bare back pointers that attaching, removing and the destructors keep in step.
 * Changes to the look end in invalidate(), which marks the stage dirty and asks a loop for a
 * render. Adding and removing children dispatch events midway, and handlers may rearrange the
 * tree, so the code after a dispatch looks again at where the child is.
 */
#include "rt/display/display_object.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "rt/core/loop.hpp"
#include "rt/display/display_internal.hpp"
#include "rt/display/stage.hpp"

namespace rt {
namespace {

// The objects listening for enterFrame, by creation order: the broadcast reaches objects off the
// stage too, and its cost follows the listeners, not every object alive.
// Never destroyed: objects held by statics may die after every other static is gone.
std::map<uint64_t, DisplayObject*>& frameListenerBook() {
  static auto* objects = new std::map<uint64_t, DisplayObject*>;
  return *objects;
}
std::size_t g_liveCount = 0;
uint64_t g_nextSerial = 1;

bool finite(double v) { return std::isfinite(v); }

// Brings an angle into the range above -180 up to and including 180: 270 becomes -90, and -180
// becomes 180. fmod keeps the sign, hence a correction on either side.
double normaliseDegrees(double deg) {
  double r = std::fmod(deg, 360.0);
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  return r;
}

constexpr double kRad = M_PI / 180.0;

}  // namespace

// ---- DisplayObject -------------------------------------------------------------------------------

DisplayObject::DisplayObject() : serial_(g_nextSerial++) { ++g_liveCount; }

DisplayObject::~DisplayObject() {
  --g_liveCount;
  frameListenerBook().erase(serial_);
  // The mask may be held elsewhere and live on, so its back pointer must not keep this address.
  // The check leaves it alone if it names another object.
  if (mask_ && mask_->maskedBy_ == this) mask_->maskedBy_ = nullptr;
}

std::size_t DisplayObject::liveCount() { return g_liveCount; }

void DisplayObject::listeningChanged(const std::string& type, bool now) {
  if (type != events::kEnterFrame) return;
  if (now) frameListenerBook()[serial_] = this;
  else frameListenerBook().erase(serial_);
}

// Returns owning pointers, so a handler cannot destroy an object that is still to come in the
// caller's list. Objects without a living shared owner fail to lock and are left out.
std::vector<std::shared_ptr<DisplayObject>> DisplayObject::frameListeners() {
  std::vector<std::shared_ptr<DisplayObject>> out;
  out.reserve(frameListenerBook().size());
  for (auto& [serial, obj] : frameListenerBook())
    if (auto held = obj->weak_from_this().lock()) out.push_back(std::move(held));
  return out;
}

// Transforms and root() climb by this link, whereas event paths and contains() follow parent_
// alone.
DisplayObject* DisplayObject::displayParent() const {
  if (parent_) return parent_;
  return holder_;
}

// As in the setters below, a value that is not finite is ignored, and an unchanged one returns
// early so that it costs no redraw.
void DisplayObject::setX(double v) {
  if (!finite(v) || v == x_) return;
  x_ = v;
  invalidate();
}
void DisplayObject::setY(double v) {
  if (!finite(v) || v == y_) return;
  y_ = v;
  invalidate();
}
void DisplayObject::setScaleX(double v) {
  if (!finite(v) || v == scaleX_) return;
  scaleX_ = v;
  invalidate();
}
void DisplayObject::setScaleY(double v) {
  if (!finite(v) || v == scaleY_) return;
  scaleY_ = v;
  invalidate();
}
void DisplayObject::setRotation(double deg) {
  if (!finite(deg)) return;
  // Normalised before the comparison, so setting 370 on an object at 10 degrees counts as no
  // change.
  deg = normaliseDegrees(deg);
  if (deg == rotation_) return;
  rotation_ = deg;
  invalidate();
}
void DisplayObject::setAlpha(double a) {
  if (!finite(a)) return;
  a = std::clamp(a, 0.0, 1.0);
  if (a == alpha_) return;
  alpha_ = a;
  invalidate();
}
void DisplayObject::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  invalidate();
}

Matrix DisplayObject::transform() const {
  // The x axis turns by rotation, the y axis by rotation + skew.
  const double rx = rotation_ * kRad, ry = (rotation_ + skew_) * kRad;
  return {std::cos(rx) * scaleX_, std::sin(rx) * scaleX_, -std::sin(ry) * scaleY_, std::cos(ry) * scaleY_, x_, y_};
}

// Takes the matrix apart into the fields transform() builds it from: the lengths of the two axis
// vectors are the scales, their directions give rotation and skew. A mirrored matrix puts its
// minus sign on scaleY_, so scaleX_ never comes out negative here. For example, a = -1, d = 1 with
// the rest zero becomes scales 1 and -1 with a rotation of 180, which draws the same.
void DisplayObject::setTransform(const Matrix& m) {
  if (!finite(m.a) || !finite(m.b) || !finite(m.c) || !finite(m.d) || !finite(m.tx) || !finite(m.ty)) return;
  const double sx = std::hypot(m.a, m.b);
  double sy = std::hypot(m.c, m.d);
  const double rot = sx > 0 ? std::atan2(m.b, m.a) / kRad : 0;
  double yAxis;
  if (m.determinant() < 0) {
    sy = -sy;
    yAxis = std::atan2(m.c, -m.d) / kRad;
  } else {
    yAxis = std::atan2(-m.c, m.d) / kRad;
  }
  // A y axis of zero length has no direction, so no skew is derived from it.
  double skew = sy != 0 ? normaliseDegrees(yAxis - rot) : 0;
  // Rounding in atan2 leaves tiny remainders; dropping them keeps an unskewed matrix exactly
  // unskewed.
  if (std::abs(skew) < 1e-9) skew = 0;
  x_ = m.tx;
  y_ = m.ty;
  scaleX_ = sx;
  scaleY_ = sy;
  rotation_ = normaliseDegrees(rot);
  skew_ = skew;
  invalidate();
}

Matrix DisplayObject::concatenatedTransform() const {
  Matrix m = transform();
  // Parents are applied from the nearest outwards; the order matters because matrix products do
  // not commute.
  for (const DisplayObject* p = displayParent(); p; p = p->displayParent()) m = m.then(p->transform());
  return m;
}

// The stage is its own root. Below it the climb ends at the stage's direct child, and in a tree
// off the stage at the topmost object.
DisplayObject* DisplayObject::root() const {
  auto* self = const_cast<DisplayObject*>(this);
  if (kind() == NodeKind::Stage) return self;
  DisplayObject* top = self;
  while (auto* p = top->displayParent()) {
    if (p->kind() == NodeKind::Stage) return top;
    top = p;
  }
  return top;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
  if (m.get() == this || m == mask_) return;
  if (mask_ && mask_->maskedBy_ == this) mask_->maskedBy_ = nullptr;
  if (m) {
    // One mask masks one object: taking it over releases the previous one.
    if (m->maskedBy_ && m->maskedBy_ != this) m->maskedBy_->mask_.reset();
    m->maskedBy_ = this;
    // An object stops drawing itself once it is a mask, so the area it covered has to be
    // repainted.
    m->invalidate();
  }
  mask_ = std::move(m);
  invalidate();
}

void DisplayObject::setFilters(std::vector<Filter> f) {
  if (f == filters_) return;
  filters_ = std::move(f);
  invalidate();
}

double DisplayObject::width() const { return transform().applyRect(contentBounds()).width; }
double DisplayObject::height() const { return transform().applyRect(contentBounds()).height; }

// The parent-space width is |cos|*sx*w0 + |sin|*sy*h0 (height: |sin|*sx*w0 + |cos|*sy*h0). The setter
// solves for the scale on the axis that weighs most and keeps the other; when that cannot reach the
// value (the other axis alone is wider), both scales shrink together.
namespace {
struct AxisFit {
  double primary, secondary;  // new scale of the solved axis and of the kept one
};
AxisFit fitAxis(double target, double primaryWeight, double primarySize, double primaryScale,
                double secondaryWeight, double secondarySize, double secondaryScale) {
  // Sizes are computed from absolute scales, and the sign is put back afterwards so that a flipped
  // object stays flipped.
  const double sign = primaryScale < 0 ? -1 : 1;
  const double fromOther = secondaryWeight * std::abs(secondaryScale) * secondarySize;
  const double needed = (target - fromOther) / (primaryWeight * primarySize);
  if (needed >= 0) return {sign * needed, secondaryScale};
  // Reached when the kept axis alone exceeds the target. Content of 100 by 100 at 45 degrees and
  // scale 1 is about 141.4 wide, 70.7 from each axis; for a target of 50 the solved scale would be
  // negative, so both scales are multiplied by 50 / 141.4, about 0.354.
  const double current = primaryWeight * std::abs(primaryScale) * primarySize + fromOther;
  const double k = current > 0 ? target / current : 0;
  return {primaryScale * k, secondaryScale * k};
}

// Sets the scales so that the parent-space size along one axis becomes `target`. `own` and
// `other` are the content's size along that axis and across it, `scale` and `otherScale` the
// scales that go with them. False where there is no content to size.
bool fitSize(double target, double own, double other, double rotationDeg, double& scale, double& otherScale) {
  if (own <= 0 && other <= 0) return false;
  const double cs = std::abs(std::cos(rotationDeg * kRad)), sn = std::abs(std::sin(rotationDeg * kRad));
  // At 90 degrees the content's height makes up the width, so the other scale is solved: a width
  // of 30 on content 10 wide and 15 high sets scaleY to 2 and leaves scaleX as it was.
  if (cs * own >= sn * other && own > 0) {
    auto f = fitAxis(target, cs, own, scale, sn, other, otherScale);
    scale = f.primary;
    otherScale = f.secondary;
  } else {
    auto f = fitAxis(target, sn, other, otherScale, cs, own, scale);
    otherScale = f.primary;
    scale = f.secondary;
  }
  return true;
}
}  // namespace

void DisplayObject::setWidth(double w) {
  if (!finite(w) || w < 0) return;
  const Rect b = contentBounds();
  if (fitSize(w, b.width, b.height, rotation_, scaleX_, scaleY_)) invalidate();
}

void DisplayObject::setHeight(double h) {
  if (!finite(h) || h < 0) return;
  const Rect b = contentBounds();
  // The same fit with the roles exchanged: the content's height goes with scaleY_, and its width
  // lies across.
  if (fitSize(h, b.height, b.width, rotation_, scaleY_, scaleX_)) invalidate();
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  const Rect own = contentBounds();
  if (!targetSpace || targetSpace == this) return own;
  // The content goes up to the top of its tree and down through the inverse of the target's chain,
  // so neither object needs to contain the other, but they should share a top for the result to
  // mean anything.
  const Matrix m = concatenatedTransform().then(targetSpace->concatenatedTransform().inverted());
  return m.applyRect(own);
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedTransform().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedTransform().inverted().apply(p); }

// Compares bounding boxes in the top space, so two round shapes can count as touching where only
// the corners of their boxes overlap.
bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  const Rect a = concatenatedTransform().applyRect(contentBounds());
  const Rect b = other.concatenatedTransform().applyRect(other.contentBounds());
  return a.intersects(b);
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
  if (!finite(stageX) || !finite(stageY)) return false;
  const Point sp{stageX, stageY};
  // Without the flag the box alone decides; neither masks nor drawn shapes are consulted.
  if (!shapeFlag) {
    const Rect b = concatenatedTransform().applyRect(contentBounds());
    return b.contains(sp.x, sp.y);
  }
  // Masks on the way up clip the test as they clip the drawing.
  for (const DisplayObject* a = this; a; a = a->displayParent()) {
    if (!a->mask_) continue;
    const DisplayObject* ap = a->displayParent();
    // maskContains expects the point in the masked object's parent space; for an object without a
    // parent that is the stage point itself.
    const Point inParent = ap ? ap->globalToLocal(sp) : sp;
    if (!display_internal::maskContains(*a, inParent)) return false;
  }
  return hitContent(globalToLocal(sp));
}

bool DisplayObject::dispatchEvent(Event& event) {
  // The path is fixed now; every object on it stays alive until the dispatch ends.
  std::vector<DisplayObject*> path;
  std::vector<std::shared_ptr<DisplayObject>> keep;
  for (DisplayObject* o = this; o; o = o->parent_) {
    path.push_back(o);
    if (auto held = o->weak_from_this().lock()) keep.push_back(std::move(held));
  }
  auto* mouse = dynamic_cast<MouseEvent*>(&event);
  auto reach = [&](DisplayObject* o, EventPhase phase) {
    setCurrent(event, o, phase);
    if (mouse) {
      // Each object on the path has its own space, so the local point is worked out again before
      // its listeners run.
      const Point local = o->globalToLocal({mouse->stageX, mouse->stageY});
      mouse->localX = local.x;
      mouse->localY = local.y;
    }
  };

  resetPropagation(event);
  setTarget(event, this);
  // path[0] is the target, so capturing counts down from the outermost ancestor and ends at index
  // 1: a path of three visits 2, then 1. A target without a parent skips the loop.
  for (size_t i = path.size(); i-- > 1 && !event.propagationStopped();) {
    reach(path[i], EventPhase::Capturing);
    path[i]->invokeListeners(event, true);
  }
  if (!event.propagationStopped()) {
    reach(this, EventPhase::AtTarget);
    invokeListeners(event, false);
  }
  if (event.bubbles()) {
    for (size_t i = 1; i < path.size() && !event.propagationStopped(); ++i) {
      reach(path[i], EventPhase::Bubbling);
      path[i]->invokeListeners(event, false);
    }
  }
  setCurrent(event, nullptr, EventPhase::None);
  // False tells the caller that a listener prevented the default action.
  return !event.isDefaultPrevented();
}

void DisplayObject::invalidate() {
  ++version_;
  if (!stage_) return;
  // The area drawn last is marked here because the object may have moved or shrunk, and its old
  // picture would otherwise stay behind. Off the stage only version_ records the change.
  stage_->addDirty(lastDrawnBounds);
  stage_->queueBounds(*this);
  if (Loop* loop = stage_->loop()) loop->requestRender();
  else if (Loop::hasCurrent()) Loop::current().requestRender();
}

// Switches the whole subtree before the caller sends stage events, so listeners don't meet a
// half-moved tree. Objects already on s are passed over, and joined collects only those that
// changed.
void DisplayObject::setStageRecursive(Stage* s, std::vector<std::shared_ptr<DisplayObject>>& joined) {
  display_internal::forEachInSubtree(*this, [&](DisplayObject& o) {
    if (o.stage_ == s) return;
    o.stage_ = s;
    if (auto held = o.weak_from_this().lock()) joined.push_back(std::move(held));
    o.onStageChanged();
  });
}

// ---- DisplayObjectContainer ----------------------------------------------------------------------

DisplayObjectContainer::~DisplayObjectContainer() {
  // A child held elsewhere outlives its container and must not keep a pointer to it.
  for (auto& c : children_)
    if (c->parent_ == this) c->parent_ = nullptr;
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
  if (!child) return child;
  // A child already here is part of the count: among three children it moves to index 2, while a
  // new one goes to index 3.
  const int top = child->parent_ == this ? numChildren() - 1 : numChildren();
  attach(child, top);
  return child;
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
  attach(child, index);
  return child;
}

void DisplayObjectContainer::attach(DisplayObjectPtr child, int index) {
  if (!child || child.get() == this || child->kind() == NodeKind::Stage) return;
  // Putting an ancestor inside its own descendant would close a ring that upward walks never leave
  // and whose shared pointers never free.
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()); c && c->contains(this)) return;
  if (child->parent_ == this) {
    setChildIndex(child, std::clamp(index, 0, numChildren() - 1));
    return;
  }
  if (DisplayObjectContainer* old = child->parent_) {
    const int at = old->getChildIndex(child.get());
    // Passing stage_ as the stage to keep makes a move within one stage silent about it: the
    // subtree keeps its stage pointer and gets neither removedFromStage nor addedToStage.
    if (at >= 0) old->removeAt(at, stage_, true);
    if (child->parent_) return;  // a handler of "removed" placed it elsewhere
  }
  // Clamped only now, since handlers called during the removal may have changed the length of this
  // list.
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  std::vector<DisplayObjectPtr> joined;
  if (child->stage_ != stage_) child->setStageRecursive(stage_, joined);
  child->invalidate();
  child->dispatchEvent(Event(events::kAdded, true));
  // An earlier handler may have taken some of these objects off again, so each one's stage is
  // checked just before its event.
  for (auto& j : joined)
    if (j->stage_ && j->stage_ == stage_) j->dispatchEvent(Event(events::kAddedToStage));
}

// Sends the removal events while the child is still in place, so listeners can still see its
// parent and stage, and unlinks it afterwards. keepStage names a stage the child is about to
// rejoin; byCode decides whether childRemovedByCode() is told. An index out of range gives null.
DisplayObjectPtr DisplayObjectContainer::removeAt(int index, Stage* keepStage, bool byCode) {
  if (index < 0 || index >= numChildren()) return nullptr;
  DisplayObjectPtr child = children_[static_cast<size_t>(index)];
  child->dispatchEvent(Event(events::kRemoved, true));
  Stage* const leaving = child->stage_ && child->stage_ != keepStage ? child->stage_ : nullptr;
  if (leaving && child->parent_ == this) {
    // The events go to a fixed list of owning pointers, because handlers may reshape the subtree
    // while they are sent.
    std::vector<DisplayObjectPtr> subtree;
    display_internal::forEachInSubtree(*child, [&](DisplayObject& o) {
      if (auto held = o.weak_from_this().lock()) subtree.push_back(std::move(held));
    });
    for (auto& o : subtree)
      if (o->stage_ == leaving) o->dispatchEvent(Event(events::kRemovedFromStage));
  }
  // Handlers may have shifted the siblings, so the index passed in can no longer be relied on.
  const int at = getChildIndex(child.get());
  if (at < 0) return child;  // a handler already took it away
  // Must precede the unlinking: invalidate() reaches the stage through stage_, which is cleared
  // below when the child leaves, and the old picture would then stay on screen.
  child->invalidate();
  children_.erase(children_.begin() + at);
  child->parent_ = nullptr;
  if (leaving) {
    std::vector<DisplayObjectPtr> left;
    child->setStageRecursive(nullptr, left);
  }
  if (byCode) childRemovedByCode(child.get());
  return child;
}

DisplayObjectPtr DisplayObjectContainer::detach(int index) { return removeAt(index, nullptr, false); }

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
  const int at = getChildIndex(child);
  return at < 0 ? nullptr : removeAt(at, nullptr, true);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) { return removeAt(index, nullptr, true); }

void DisplayObjectContainer::removeChildren() {
  // Handlers can change children_ during the loop, so it runs over a copy. Children they move
  // elsewhere are skipped, and children they add stay.
  const auto snapshot = children_;
  for (auto& c : snapshot)
    if (c->parent_ == this) removeChild(c.get());
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
  for (auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  if (!child || child->parent_ != this) return -1;
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
  const int at = getChildIndex(child.get());
  if (at < 0) return;
  // The index is the final position, counted after the child is taken out: moving a to 2 in a, b,
  // c gives b, c, a.
  index = std::clamp(index, 0, numChildren() - 1);
  if (index == at) return;
  DisplayObjectPtr keep = children_[static_cast<size_t>(at)];
  children_.erase(children_.begin() + at);
  children_.insert(children_.begin() + index, std::move(keep));
  child->invalidate();
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
  const int ia = getChildIndex(a.get()), ib = getChildIndex(b.get());
  if (ia < 0 || ib < 0 || ia == ib) return;
  std::swap(children_[static_cast<size_t>(ia)], children_[static_cast<size_t>(ib)]);
  a->invalidate();
  b->invalidate();
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
  for (const DisplayObject* o = obj; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

Rect DisplayObjectContainer::contentBounds() const {
  Rect r = ownBounds();
  // Hidden children and masks count towards the bounds too, so hiding a child does not change the
  // container's width.
  for (auto& c : children_) r = r.united(c->transform().applyRect(c->contentBounds()));
  return r;
}

bool DisplayObjectContainer::hitContent(Point local) const {
  if (ownHit(local)) return true;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    if (display_internal::shapeHit(**it, local)) return true;
  return false;
}

// ---- Sprite, Shape, Bitmap -----------------------------------------------------------------------

Sprite::Sprite() : graphics_([this] { invalidate(); }) {}

void Sprite::startDrag(bool lockCenter, std::optional<Rect> bounds) {
  // The stage runs the drag, so the call does nothing for a sprite that is off it.
  if (Stage* s = stage()) s->beginDrag(this, lockCenter, bounds);
}

void Sprite::stopDrag() {
  if (Stage* s = stage()) s->endDrag(this);
}

// The callback holds a bare this, so graphics_ must not be used beyond the life of its shape.
Shape::Shape() : graphics_([this] { invalidate(); }) {}

Bitmap::Bitmap(std::shared_ptr<const PixelBuffer> data, bool smoothing) : data_(std::move(data)), smoothing_(smoothing) {}

void Bitmap::setBitmapData(std::shared_ptr<const PixelBuffer> d) {
  // Compares pointers, not pixels: setting the same buffer again after its content changed asks
  // for no redraw.
  if (d == data_) return;
  data_ = std::move(d);
  invalidate();
}

Rect Bitmap::contentBounds() const {
  if (!data_ || data_->empty()) return {};
  return {0, 0, static_cast<double>(data_->width), static_cast<double>(data_->height)};
}

// The whole rectangle counts as hit, transparent pixels included; a missing or empty buffer has a
// rectangle of zero size.
bool Bitmap::hitContent(Point p) const { return contentBounds().contains(p.x, p.y); }

}  // namespace rt
