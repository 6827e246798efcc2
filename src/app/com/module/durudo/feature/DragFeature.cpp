/*
 * Follows one object at a time from press to release, with presses heard on the objects and moves
 * and releases heard on the stage. Each move sets the object's opacity by whether it lies in the
 * box, and release reads that opacity to decide between keeping the object and sending it home.
 * Home positions and destination flags sit in a static map that all features share, while the list
 * of dropped objects belongs to one feature.
 */
#include "com/module/durudo/feature/DragFeature.hpp"

#include <algorithm>
#include <map>

#include "com/data/GlobalData.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"

namespace {

// What a feature records on a clip: its home position and its destination flag. Kept beside the
// clip, keyed by identity; an entry whose clip is gone is dropped when a new feature is built.
struct ClipRecord {
  std::weak_ptr<rt::DisplayObject> clip;
  rt::Point home;
  bool isDest = false;
};
std::map<const rt::DisplayObject*, ClipRecord>& records() {
  static std::map<const rt::DisplayObject*, ClipRecord> r;
  return r;
}
ClipRecord* recordOf(const rt::DisplayObject& clip) {
  auto it = records().find(&clip);
  // The map is keyed by address, and a new clip may get the address of a dead one, so an expired
  // record counts as none.
  if (it == records().end() || it->second.clip.expired()) return nullptr;
  return &it->second;
}

// Must stay below 1, because release takes any opacity under 1 as inside the box.
constexpr double kInsideAlpha = 0.5;

}  // namespace

DragFeature::DragFeature(std::vector<Object> objects, std::shared_ptr<rt::DisplayObject> box,
                         std::optional<rt::Rect> bounds)
    : objects_(std::move(objects)), box_(std::move(box)), bounds_(bounds) {
  std::erase_if(records(), [](const auto& entry) { return entry.second.clip.expired(); });
  for (auto& [clip, dest] : objects_) {
    if (!clip) continue;
    clip->setButtonMode(true);
    if (auto* r = recordOf(*clip)) {
      // The flag follows the newest feature, while the home position keeps its first value.
      r->isDest = dest;
      clip->setX(r->home.x);
      clip->setY(r->home.y);
    } else {
      records()[clip.get()] = ClipRecord{clip, {clip->x(), clip->y()}, dest};
    }
    clip->addEventListener(rt::events::kMouseDown, rt::Listener::of(this, &DragFeature::onPress));
    clip->setAlpha(1);
  }
  // The stage is looked up in the global data first, then through the objects themselves. With no
  // stage found, presses are still heard but moves and releases are not.
  std::shared_ptr<rt::EventDispatcher> stage = GlobalData::mainStage;
  if (!stage) stage = GlobalData::MainStage;
  if (!stage)
    for (auto& o : objects_)
      if (o.first && o.first->stage()) stage = o.first->stage()->self();
  stage_ = stage;
  if (stage) {
    stage->addEventListener(rt::events::kMouseUp, rt::Listener::of(this, &DragFeature::onRelease));
    stage->addEventListener(rt::events::kMouseMove, rt::Listener::of(this, &DragFeature::onMove));
  }
  listening_ = true;
}

DragFeature::~DragFeature() { cleared(); }

std::optional<bool> DragFeature::isDest(const rt::DisplayObject& clip) {
  if (auto* r = recordOf(clip)) return r->isDest;
  return std::nullopt;
}

std::optional<rt::Point> DragFeature::home(const rt::DisplayObject& clip) {
  if (auto* r = recordOf(clip)) return r->home;
  return std::nullopt;
}

bool DragFeature::getResult() const {
  std::size_t destinations = 0;
  for (const auto& o : objects_)
    if (o.second) ++destinations;
  for (const auto& d : dropped_)
    if (!isDest(*d).value_or(false)) return false;
  // Comparing sizes is enough because release never lists an object twice. With two destinations,
  // dropping one gives 1 against 2 and fails; dropping both passes, and a wrong third object has
  // already failed in the loop. No destinations and nothing dropped counts as true.
  return dropped_.size() == destinations;
}

void DragFeature::cleared() {
  if (!listening_) return;
  listening_ = false;
  // The object being dragged does not go through release, so it neither jumps home nor changes the
  // dropped list.
  if (dragged_) dragged_->stopDrag();
  dragged_.reset();
  for (auto& o : objects_)
    if (o.first) o.first->removeEventListener(rt::events::kMouseDown, rt::Listener::of(this, &DragFeature::onPress));
  if (auto stage = stage_.lock()) {
    stage->removeEventListener(rt::events::kMouseUp, rt::Listener::of(this, &DragFeature::onRelease));
    stage->removeEventListener(rt::events::kMouseMove, rt::Listener::of(this, &DragFeature::onMove));
  }
}

void DragFeature::onPress(rt::Event& e) {
  e.stopPropagation();
  if (dragged_) return;  // one object at a time
  for (auto& o : objects_)
    if (o.first.get() == e.currentTarget()) dragged_ = o.first;
  if (dragged_) dragged_->startDrag();
}

void DragFeature::onMove(rt::Event&) {
  if (!dragged_) return;
  if (bounds_) {
    const rt::Rect r = stageRect(*dragged_);
    if (r.left() < bounds_->left() || r.top() < bounds_->top() || r.right() > bounds_->right() ||
        r.bottom() > bounds_->bottom()) {
      // release empties dragged_, so the return is needed before the opacity line below uses it.
      release();
      return;
    }
  }
  dragged_->setAlpha(box_ && inside(*dragged_, stageRect(*box_)) ? kInsideAlpha : 1);
}

void DragFeature::onRelease(rt::Event&) {
  if (dragged_) release();
}

void DragFeature::release() {
  // The local pointer keeps the object usable while dragged_ is already free for the next press.
  auto obj = std::move(dragged_);
  dragged_.reset();
  obj->stopDrag();
  auto at = std::find(dropped_.begin(), dropped_.end(), obj);
  // No rectangle is measured here; the opacity left by the last move decides. A dropped object
  // pressed and released without a move therefore stays dropped.
  if (obj->alpha() < 1) {
    // An object moved about inside the box keeps its first place in the order.
    if (at == dropped_.end()) dropped_.push_back(obj);
    return;
  }
  if (auto h = home(*obj)) {
    obj->setX(h->x);
    obj->setY(h->y);
  }
  if (at != dropped_.end()) dropped_.erase(at);
}

bool DragFeature::inside(const rt::DisplayObject& obj, const rt::Rect& area) const {
  const rt::Rect r = stageRect(obj);
  // Touching edges count as inside: in a box from 100 to 300, an object 80 wide fits at x 220 but
  // not at 221.
  return r.left() >= area.left() && r.top() >= area.top() && r.right() <= area.right() && r.bottom() <= area.bottom();
}

rt::Rect DragFeature::stageRect(const rt::DisplayObject& obj) {
  // Only the registration point is converted to stage coordinates, and it is taken as the top-left
  // corner; width and height are used as the object reports them.
  const rt::Point at = obj.localToGlobal({0, 0});
  return {at.x, at.y, obj.width(), obj.height()};
}
