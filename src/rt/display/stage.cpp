/*
 * Turns raw pointer, key, text and swipe input into events on the display tree, steps movie clips
 * once per loop frame, and gathers the areas to redraw. A pointer call stores the position, moves
 * a running drag, picks the front object under the point, updates over and button states, then
 * sends the mouse event, which falls back to the stage when nothing was picked. Keys and text go
 * to the focused object while it is on this stage. Weak handles remember the hovered, pressed,
 * focused and dragged objects, so each is locked and checked again before use.
 */
#include "rt/display/stage.hpp"

#include <algorithm>
#include <cmath>

#include "rt/app_config.hpp"
#include "rt/display/display_internal.hpp"
#include "rt/display/text_field.hpp"

namespace rt {
namespace {

bool finite(double v) { return std::isfinite(v); }

// Turns a raw pointer into a shared one by locking the object's own weak handle. The result is
// null for a null pointer and for an object that no shared_ptr owns.
template <class T>
std::shared_ptr<T> held(T* obj) {
  if (!obj) return nullptr;
  return std::static_pointer_cast<T>(obj->weak_from_this().lock());
}

// Pointer picking: Miss lets the pointer through; Geometry is drawn geometry of something that takes no
// input itself (its container decides); Claimed names the target.
struct Pick {
  enum Kind { Miss, Geometry, Claimed } kind = Miss;
  InteractiveObject* target = nullptr;
};

// The tree is walked as const, but the target must later receive events, so constness is dropped
// in this one place.
Pick claimedBy(const InteractiveObject* o) { return {Pick::Claimed, const_cast<InteractiveObject*>(o)}; }

// Recursive and depth first. The point arrives in the parent's space and is brought into the
// object's own by the inverse transform: with the object at x = 100 and scale 2, a parent x of 120
// becomes 10.
Pick pickIn(const DisplayObject& obj, Point parentPt, const DisplayObject* skip) {
  // Returning here drops the whole subtree, which is how dropTarget looks beneath the sprite being
  // dragged.
  if (&obj == skip || !obj.visible() || obj.maskedBy()) return {};
  // The mask test takes the point in the parent's space, so it comes before the conversion to
  // local.
  if (obj.mask() && !display_internal::maskContains(obj, parentPt)) return {};
  const Point local = obj.transform().inverted().apply(parentPt);
  auto* io = dynamic_cast<const InteractiveObject*>(&obj);
  if (!io) return obj.hitContent(local) ? Pick{Pick::Geometry} : Pick{};
  auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj);
  // An interactive leaf with the mouse disabled gives Miss, not Geometry, so objects behind it can
  // still be picked.
  if (!c) return io->mouseEnabled() && obj.hitContent(local) ? claimedBy(io) : Pick{};
  // With mouseChildren off the children are never visited; a hit anywhere on the content names the
  // container itself.
  if (!c->mouseChildren()) return c->mouseEnabled() && c->hitContent(local) ? claimedBy(c) : Pick{};

  const auto& kids = c->children();
  const auto* sprite = dynamic_cast<const Sprite*>(c);
  const DisplayObject* area = sprite ? sprite->hitArea().get() : nullptr;
  // Walks backwards, so where siblings overlap the later child wins.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    // A hit area that is also a child must not be picked on its own; it is tested after the other
    // children.
    if (it->get() == area) continue;
    const Pick r = pickIn(**it, local, skip);
    if (r.kind == Pick::Claimed) return r;
    // Plain geometry counts for the container only if it takes the mouse and has no hit area.
    // Otherwise the search goes on with earlier siblings, one of which may still claim the point.
    if (r.kind == Pick::Geometry && c->mouseEnabled() && !area) return claimedBy(c);
  }
  if (!c->mouseEnabled()) return {};
  if (area) {
    // The hit area replaces the sprite's own geometry; outside the tree it sits in the sprite's space.
    const Point p = area->displayParent() ? area->globalToLocal(c->localToGlobal(local))
                                          : area->transform().inverted().apply(local);
    return area->hitContent(p) ? claimedBy(c) : Pick{};
  }
  if (sprite && sprite->graphics().hitTest(local)) return claimedBy(c);
  return {};
}

// Extra room around an object for what filters draw outside its shape (its own and its ancestors').
double filterPadding(const DisplayObject& obj) {
  // The blur sizes add up along the ancestor chain: a glow of 8 by 4 on the object and a blur of 6
  // by 6 on its parent give 8 + 6 = 14.
  double pad = 0;
  for (const DisplayObject* o = &obj; o; o = o->displayParent())
    for (auto& f : o->filters()) {
      if (auto* g = std::get_if<GlowFilter>(&f)) pad += std::max(g->blurX, g->blurY);
      else if (auto* b = std::get_if<BlurFilter>(&f)) pad += std::max(b->blurX, b->blurY);
    }
  if (pad <= 0) return 1;  // antialiasing reaches one pixel out
  // The root of the determinant is the average scale. A pad of 14 at scale 2 gives 1 + 28 = 29; at
  // scale 0.5 it stays 1 + 14 = 15, since the factor is never below 1.
  const double scale = std::sqrt(std::abs(obj.concatenatedTransform().determinant()));
  return 1 + pad * std::max(1.0, scale);
}

// Returns how many objects it looked at.
std::size_t collectClips(DisplayObject& obj, std::vector<std::shared_ptr<MovieClip>>& out) {
  // Counts the object itself, then adds what the recursion saw. A clip is listed before its
  // descendants, and of a button only the current state is entered.
  std::size_t seen = 1;
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(&obj)) {
    if (auto* mc = dynamic_cast<MovieClip*>(c))
      if (auto h = held(mc)) out.push_back(std::move(h));
    for (auto& child : c->children()) seen += collectClips(*child, out);
  } else if (auto* b = dynamic_cast<SimpleButton*>(&obj)) {
    if (auto s = b->currentStateObject()) seen += collectClips(*s, out);
  }
  return seen;
}

}  // namespace

Stage::Stage() : Stage(appConfig().stageWidth, appConfig().stageHeight) {}

// Each side is checked on its own: a NaN, infinite, zero or negative value takes the configured
// size for that side only.
Stage::Stage(double width, double height)
    : width_(finite(width) && width > 0 ? width : appConfig().stageWidth),
      height_(finite(height) && height > 0 ? height : appConfig().stageHeight) {
  stage_ = this;
}

Stage::~Stage() {
  // The frame hook captures this, so it has to be removed before the members are destroyed.
  detach();
  // Children may outlive the stage; they are off every stage now (no notices: the stage is going).
  for (auto& c : children())
    display_internal::forEachInSubtree(*c, [](DisplayObject& o) { o.stage_ = nullptr; });
}

double Stage::frameRate() const { return loop_ ? loop_->frameRate() : 24.0; }

// With no loop attached the value is dropped, and frameRate goes on reporting 24.
void Stage::setFrameRate(double fps) {
  if (loop_) loop_->setFrameRate(fps);
}

void Stage::attach(Loop& loop) {
  // Leaves the previous loop first, so the stage never has two hooks ticking it. The loop is kept
  // as a plain pointer and must outlive the attachment.
  detach();
  loop_ = &loop;
  frameHook_ = loop.addFrameListener([this] { frameTick(); });
  loop.requestRender();
}

void Stage::detach() {
  if (loop_ && frameHook_) loop_->removeHook(frameHook_);
  loop_ = nullptr;
  frameHook_ = 0;
}

void Stage::frameTick() {
  // Holds the stage while scripts run, since one of them may release the last outside owner. It is
  // null when no shared_ptr owns the stage, and the end of the method relies on that.
  auto keep = weak_from_this().lock();
  // Snapshot first: scripts may change the tree; a clip that left the stage meanwhile stands still.
  std::vector<std::shared_ptr<MovieClip>> clips;
  std::size_t walked = 0;
  for (auto& c : children()) walked += collectClips(*c, clips);
  for (auto& clip : clips)
    if (clip->stage() == this) clip->advanceFrame();

  // enterFrame reaches every listening object that is not on another stage.
  auto listening = DisplayObject::frameListeners();
  lastFrameWalk_ = walked + listening.size();
  for (auto& obj : listening) {
    if (obj->stage() && obj->stage() != this) continue;
    Event e(events::kEnterFrame);
    // The qualified call bypasses any override in the display classes. Each object gets a fresh
    // event, so nothing a listener changes in it reaches the next one.
    obj->EventDispatcher::dispatchEvent(e);
  }
  // A stage without a shared owner sends itself the event here.
  if (!keep && hasEventListener(events::kEnterFrame)) {
    Event e(events::kEnterFrame);
    EventDispatcher::dispatchEvent(e);
  }
}

// ---- pointer -------------------------------------------------------------------------------------

std::shared_ptr<InteractiveObject> Stage::pick(double x, double y, const DisplayObject* skip) const {
  if (!finite(x) || !finite(y)) return nullptr;
  const Point p{x, y};
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    const Pick r = pickIn(**it, p, skip);
    if (r.kind == Pick::Claimed) return held(r.target);
    // Geometry that no container claimed still blocks what lies behind it: there is no target, and
    // the mouse event goes to the stage.
    if (r.kind == Pick::Geometry) return nullptr;
  }
  return nullptr;
}

std::shared_ptr<InteractiveObject> Stage::hitTarget(double x, double y) const { return pick(x, y, nullptr); }

std::shared_ptr<InteractiveObject> Stage::dropTarget() const {
  if (!drag_) return nullptr;
  auto sprite = drag_->sprite.lock();
  return pick(pointer_.x, pointer_.y, sprite.get());
}

std::shared_ptr<DisplayObject> Stage::dragged() const { return drag_ ? drag_->sprite.lock() : nullptr; }

bool Stage::handCursorWanted() const {
  if (!pointerInside_) return false;
  auto target = hitTarget(pointer_.x, pointer_.y);
  // One ancestor that wants the hand is enough; the stage itself is not asked.
  for (DisplayObject* o = target.get(); o && o != this; o = o->parent())
    if (auto* io = dynamic_cast<InteractiveObject*>(o); io && io->wantsHandCursor()) return true;
  return false;
}

namespace {
void fillMouse(MouseEvent& e, Point p, bool down, InteractiveObject* related) {
  e.stageX = p.x;
  e.stageY = p.y;
  e.buttonDown = down;
  e.relatedObject = related;
}

void refreshButton(InteractiveObject* o, const InteractiveObject* over, const InteractiveObject* pressed, bool down) {
  auto* b = dynamic_cast<SimpleButton*>(o);
  if (!b) return;
  // A held button shows Down only while the pointer is on it: pressing it and sliding off gives
  // Up, and sliding back with the pointer still down gives Down again.
  if (!b->enabled() || over != b) return b->setState(SimpleButton::State::Up);
  b->setState(down && pressed == b ? SimpleButton::State::Down : SimpleButton::State::Over);
}
}  // namespace

void Stage::updateButtonStates() {
  auto over = over_.lock();
  auto pressed = pressed_.lock();
  refreshButton(over.get(), over.get(), pressed.get(), down_);
  // The pressed button may no longer be the one under the pointer, so it is refreshed separately.
  // Null and objects that are not buttons are ignored.
  refreshButton(pressed.get(), over.get(), pressed.get(), down_);
}

// Events run in a fixed order: mouseOut, rollOut from the inside outwards, rollOver from the
// outside inwards, mouseOver. Moving from x in A/B to y in A/C sends rollOut to x and B, then
// rollOver to C and y; A is in both chains and gets neither.
void Stage::updateOver(const std::shared_ptr<InteractiveObject>& target) {
  auto old = over_.lock();
  // The target may be unchanged while the button was pressed or released, so button states are
  // still refreshed.
  if (old == target) return updateButtonStates();
  // Stored before any event is sent, so a listener that feeds in new pointer input starts from the
  // new target.
  over_ = target;

  // The chains from each object up to (not including) the stage, held alive while events run.
  auto chain = [this](InteractiveObject* o) {
    std::vector<std::shared_ptr<DisplayObject>> c;
    for (DisplayObject* p = o; p && p != this; p = p->parent())
      if (auto h = p->weak_from_this().lock()) c.push_back(std::move(h));
    return c;
  };
  const auto oldChain = chain(old.get()), newChain = chain(target.get());
  auto in = [](const std::vector<std::shared_ptr<DisplayObject>>& c, const std::shared_ptr<DisplayObject>& o) {
    return std::find(c.begin(), c.end(), o) != c.end();
  };

  if (old) {
    refreshButton(old.get(), target.get(), pressed_.lock().get(), down_);
    // The stage is checked before each dispatch, because an earlier listener may have removed the
    // object.
    if (old->stage() == this) {
      MouseEvent out(events::kMouseOut, true);
      fillMouse(out, pointer_, down_, target.get());
      old->dispatchEvent(out);
    }
    for (auto& o : oldChain) {
      if (in(newChain, o) || o->stage() != this) continue;
      MouseEvent roll(events::kRollOut, false);
      fillMouse(roll, pointer_, down_, target.get());
      o->dispatchEvent(roll);
    }
  }
  if (target) {
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
      if (in(oldChain, *it) || (*it)->stage() != this) continue;
      MouseEvent roll(events::kRollOver, false);
      fillMouse(roll, pointer_, down_, old.get());
      (*it)->dispatchEvent(roll);
    }
    if (target->stage() == this) {
      MouseEvent over(events::kMouseOver, true);
      fillMouse(over, pointer_, down_, old.get());
      target->dispatchEvent(over);
    }
  }
  updateButtonStates();
}

namespace {
void sendMouse(Stage& stage, const std::shared_ptr<InteractiveObject>& target, const char* type, Point p, bool down) {
  MouseEvent e(type, true);
  fillMouse(e, p, down, nullptr);
  // Over, focus or mouseUp listeners may have taken the target off this stage after it was picked;
  // the stage then gets the event in its place.
  if (target && target->stage() == &stage) target->dispatchEvent(e);
  else stage.dispatchEvent(e);
}
}  // namespace

void Stage::pointerDown(double x, double y) {
  if (!finite(x) || !finite(y)) return;
  auto keep = weak_from_this().lock();
  pointer_ = {x, y};
  pointerInside_ = true;
  down_ = true;
  auto target = hitTarget(x, y);
  pressed_ = target;
  // Records a press on empty stage. An empty pressed_ alone would not do, as it could also mean
  // that the pressed object has been destroyed.
  pressedStage_ = !target;
  updateOver(target);
  auto* field = dynamic_cast<TextField*>(target.get());
  if (field && field->type() == TextFieldType::Input) {
    // A press that gives the field the focus puts the caret after its text, so Backspace edits
    // what is there (text set by code leaves the caret at the start).
    const bool gained = focus() != field;
    setFocus(field);
    // Focus listeners may have moved the focus on, hence the second test. A press on a field that
    // already had the focus leaves its caret alone.
    if (gained && focus() == field) field->setSelection(field->length(), field->length());
  } else if (dynamic_cast<TextField*>(focus())) setFocus(nullptr);
  sendMouse(*this, target, events::kMouseDown, pointer_, true);
}

void Stage::pointerMove(double x, double y) {
  if (!finite(x) || !finite(y)) return;
  auto keep = weak_from_this().lock();
  pointer_ = {x, y};
  pointerInside_ = true;
  // The sprite moves before the hit test, so the target is picked with the sprite at its new
  // place.
  if (drag_) dragTo(x, y);
  auto target = hitTarget(x, y);
  updateOver(target);
  sendMouse(*this, target, events::kMouseMove, pointer_, down_);
}

void Stage::pointerUp(double x, double y) {
  if (!finite(x) || !finite(y)) return;
  auto keep = weak_from_this().lock();
  pointer_ = {x, y};
  pointerInside_ = true;
  const bool wasDown = down_;
  down_ = false;
  if (drag_) dragTo(x, y);
  auto target = hitTarget(x, y);
  auto pressed = pressed_.lock();
  // A click needs a press and a release on the same object, or both on empty stage. A release with
  // no press before it gives none.
  const bool click = wasDown && (target ? pressed == target : pressedStage_);
  pressed_.reset();
  pressedStage_ = false;
  // pressed_ is already cleared, so updateOver can no longer reach this button. It becomes Over if
  // the pointer is still on it, otherwise Up.
  refreshButton(pressed.get(), target.get(), nullptr, false);
  updateOver(target);
  sendMouse(*this, target, events::kMouseUp, pointer_, false);
  if (click) sendMouse(*this, target, events::kClick, pointer_, false);
}

void Stage::pointerLeave() {
  auto keep = weak_from_this().lock();
  // down_ and pressed_ are kept, so a press can go on when the pointer comes back.
  pointerInside_ = false;
  updateOver(nullptr);
  dispatchEvent(Event(events::kMouseLeave));
}

// ---- drag ----------------------------------------------------------------------------------------

void Stage::beginDrag(Sprite* sprite, bool lockCenter, std::optional<Rect> bounds) {
  if (!sprite || sprite->stage() != this) return;
  if (bounds) {
    Rect& b = *bounds;
    // A rectangle with a non-finite side is discarded, and the drag then runs without bounds.
    if (!finite(b.x) || !finite(b.y) || !finite(b.width) || !finite(b.height)) bounds.reset();
    else if (b.width < 0 || b.height < 0) {
      // A rectangle given from its far corner spans the same area.
      if (b.width < 0) b = {b.x + b.width, b.y, -b.width, b.height};
      // For example y = 50 with height -20 becomes y = 30 with height 20. std::clamp in dragTo
      // needs the low edge not above the high one.
      if (b.height < 0) b = {b.x, b.y + b.height, b.width, -b.height};
    }
  }
  const DisplayObject* parent = sprite->parent();
  const Point p = parent ? parent->globalToLocal(pointer_) : pointer_;
  // Keeps the grabbed spot under the pointer: a sprite at 40 grabbed at 55 has offset -15, so a
  // pointer at 70 puts it at 55. With lockCenter the sprite's origin goes to the pointer.
  const Point offset = lockCenter ? Point{} : Point{sprite->x() - p.x, sprite->y() - p.y};
  drag_ = Drag{sprite->weak_from_this(), offset, bounds};
  // Applies the centring and the bounds at once, without waiting for the pointer to move.
  dragTo(pointer_.x, pointer_.y);
}

void Stage::endDrag(Sprite* sprite) {
  // Only the sprite being dragged can end the drag; a call for another one leaves it running.
  if (drag_ && drag_->sprite.lock().get() == sprite) drag_.reset();
}

// Callers check drag_ first. A sprite that was destroyed or left this stage ends the drag here.
void Stage::dragTo(double x, double y) {
  auto sprite = drag_->sprite.lock();
  if (!sprite || sprite->stage() != this) {
    drag_.reset();
    return;
  }
  const DisplayObject* parent = sprite->parent();
  // Converted on each call, so the drag stays right if the parent moves or is scaled meanwhile.
  const Point p = parent ? parent->globalToLocal({x, y}) : Point{x, y};
  double nx = p.x + drag_->offset.x, ny = p.y + drag_->offset.y;
  if (drag_->bounds) {
    const Rect& b = *drag_->bounds;
    nx = std::clamp(nx, b.left(), b.right());
    ny = std::clamp(ny, b.top(), b.bottom());
  }
  sprite->setX(nx);
  sprite->setY(ny);
}

// ---- keyboard and focus --------------------------------------------------------------------------

std::shared_ptr<InteractiveObject> Stage::focusOnStage() const {
  auto f = focus_.lock();
  return f && f->stage() == this ? f : nullptr;
}

void Stage::setFocus(InteractiveObject* obj) {
  // Focusing the stage means focusing nothing.
  std::shared_ptr<InteractiveObject> next = obj == this ? nullptr : held(obj);
  auto prev = focus_.lock();
  if (prev == next) return;
  focus_ = next;
  // An input field shows its caret only while it has the focus.
  if (prev) prev->invalidate();
  if (next) next->invalidate();
  if (prev) prev->dispatchEvent(Event(events::kFocusOut, true));
  // A focusOut listener may already have set another focus; focusIn is sent only if this object
  // still has it.
  if (next && focus_.lock() == next) next->dispatchEvent(Event(events::kFocusIn, true));
}

bool Stage::keyDown(uint32_t keyCode, uint32_t charCode) {
  auto keep = weak_from_this().lock();
  auto target = focusOnStage();
  KeyboardEvent e(events::kKeyDown, keyCode, charCode);
  // Listeners run before the editing below. If one cancels the event, the field stays as it is and
  // the caller gets false.
  const bool allowed = target ? target->dispatchEvent(e) : dispatchEvent(e);
  if (!allowed) return false;
  auto* field = dynamic_cast<TextField*>(target.get());
  if (field && field->type() == TextFieldType::Input) {
    const int caret = field->caretIndex();
    if (keyCode == keys::kBackspace) field->deleteBackward();
    else if (keyCode == keys::kLeft) field->setSelection(caret - 1, caret - 1);
    else if (keyCode == keys::kRight) field->setSelection(caret + 1, caret + 1);
    else if (keyCode == keys::kHome) field->setSelection(0, 0);
    else if (keyCode == keys::kEnd) field->setSelection(field->length(), field->length());
    else if (keyCode == keys::kEnter && field->multiline()) field->insertText("\n");
  }
  return true;
}

bool Stage::keyUp(uint32_t keyCode, uint32_t charCode) {
  auto keep = weak_from_this().lock();
  auto target = focusOnStage();
  KeyboardEvent e(events::kKeyUp, keyCode, charCode);
  return target ? target->dispatchEvent(e) : dispatchEvent(e);
}

void Stage::textInput(const std::string& utf8) {
  auto target = focusOnStage();
  auto* field = dynamic_cast<TextField*>(target.get());
  if (!field || field->type() != TextFieldType::Input || utf8.empty()) return;
  TextInputEvent e(utf8);
  // Inserts the text held by the event after dispatch, not the argument, so a listener's change to
  // it takes effect.
  if (field->dispatchEvent(e)) field->insertText(e.text);
}

// A swipe has no position of its own, so it goes to what lies under the last known pointer
// position, or to the stage if there is none.
void Stage::swipe(int offsetX, int offsetY) {
  auto keep = weak_from_this().lock();
  auto target = pointerInside_ ? hitTarget(pointer_.x, pointer_.y) : nullptr;
  SwipeEvent e(offsetX, offsetY);
  if (target) target->dispatchEvent(e);
  else dispatchEvent(e);
}

// ---- dirty areas ---------------------------------------------------------------------------------

void Stage::addDirty(const Rect& r) {
  // Once a full redraw is pending, single areas add nothing. An empty or non-finite rectangle is
  // ignored.
  if (fullRedraw_ || r.isEmpty() || !finite(r.x) || !finite(r.y) || !finite(r.width) || !finite(r.height)) return;
  const Rect clipped = r.intersected({0, 0, width_, height_});
  if (clipped.isEmpty()) return;
  dirty_.push_back(clipped);
  // Past this many dirty areas one full redraw is cheaper than the bookkeeping.
  if (dirty_.size() > 256) requestFullRedraw();
}

// Only the object is noted here; its bounds are measured in takeDirty. Several changes before that
// cost one measurement, as boundsQueued_ keeps the object from being queued twice.
void Stage::queueBounds(DisplayObject& obj) {
  if (fullRedraw_ || obj.boundsQueued_) return;
  auto weak = obj.weak_from_this();
  // An object without a shared owner cannot be queued by weak handle, so it is measured at once.
  if (weak.expired()) {
    const double pad = filterPadding(obj);
    Rect b = obj.concatenatedTransform().applyRect(obj.contentBounds());
    addDirty({b.x - pad, b.y - pad, b.width + 2 * pad, b.height + 2 * pad});
    return;
  }
  obj.boundsQueued_ = true;
  queued_.push_back(std::move(weak));
}

std::vector<Rect> Stage::takeDirty() {
  auto queued = std::move(queued_);
  queued_.clear();
  for (auto& weak : queued) {
    auto obj = weak.lock();
    if (!obj) continue;
    // Cleared before the checks below; an object skipped with the flag still set could never be
    // queued again.
    obj->boundsQueued_ = false;
    if (obj->stage() != this || !obj->visible()) continue;
    const double pad = filterPadding(*obj);
    const Rect b = obj->concatenatedTransform().applyRect(obj->contentBounds());
    // The pad goes on both sides: x = 20 and width 10 with pad 3 become x = 17 and width 16.
    addDirty({b.x - pad, b.y - pad, b.width + 2 * pad, b.height + 2 * pad});
  }
  // Tested after the loop, because addDirty may itself switch to a full redraw, and because the
  // queued flags must be cleared in either case.
  if (fullRedraw_) {
    fullRedraw_ = false;
    dirty_.clear();
    return {{0, 0, width_, height_}};
  }
  auto out = std::move(dirty_);
  dirty_.clear();
  return out;
}

void Stage::requestFullRedraw() {
  fullRedraw_ = true;
  dirty_.clear();
  // A stage with no loop of its own asks the current loop, if there is one, so the request still
  // leads to a render.
  if (loop_) loop_->requestRender();
  else if (Loop::hasCurrent()) Loop::current().requestRender();
}

Rect Stage::contentBounds() const { return DisplayObjectContainer::contentBounds(); }

}  // namespace rt
