/*
 * Scrolls a masked content sprite by dragging, flinging and button clicks, and draws a track and
 * thumb that fade once the content rests. ScrollableContainer owns the content, mask, bar and
 * controler, measures the items and copies the sizes to the controler and the bar. ScrollControler
 * turns a press, a release or a click into a speed, and one enter-frame handler moves the content,
 * clamps it, slows it and redraws the bar. Clamping and thumb size both rest on those copied
 * sizes, so they have to be shared again after each measurement.
 */
#include "rt/display/scroll_pane.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"
#include "rt/tween/tween.hpp"

namespace rt {

namespace {
constexpr double kInset = 10;
constexpr double kTrackWidth = 12, kThumbWidth = 10;
constexpr double kFadeMs = 500;
constexpr double kGestureStepMs = 20;
constexpr double kRestSpeed = 4;
constexpr double kButtonSpeed = 10;

// One axis of the indicator: track and thumb along [kInset, length - kInset] at `across`.
// Returns the thumb's start and length.
std::pair<double, double> drawAxis(Graphics& g, bool vertical, double across, double length, double content,
                                   double scroll) {
  const auto line = [&](double from, double to) {
    if (vertical) {
      g.moveTo(across, from);
      g.lineTo(across, to);
    } else {
      g.moveTo(from, across);
      g.lineTo(to, across);
    }
  };
  g.lineStyle(kTrackWidth, 0x000000, 0.5);
  line(kInset, length - kInset);
  // The thumb takes the same share of the track as the window takes of the content. With length
  // 200, content 400 and scroll -100 the track is 180 long, L is 90 and S is 100 / 200 * 90 + 10 =
  // 55. The caller must make sure that content is greater than length, or the next line divides by
  // zero or turns negative.
  double L = (length - 2 * kInset) * (length / content);
  double S = -scroll / (content - length) * (length - 2 * kInset - L) + kInset;
  // Content dragged past an edge shortens the thumb instead of pushing it off the track. In the
  // example above, scroll 50 gives S = -12.5, so L drops by 22.5 to 67.5 and S becomes 10.
  if (S < kInset) {
    L -= kInset - S;
    S = kInset;
  }
  if (S + L > length - kInset) L -= S + L - (length - kInset);
  if (L <= 0) return {0, 0};
  g.lineStyle(kThumbWidth, 0xFFFFFF, 1);
  line(S, S + L);
  return {S, L};
}

// The gesture speed in points per frame, 0 when it is not a number (a release in the press's millisecond).
double gestureSpeed(double distance, double elapsedMs) {
  // Scales the distance to one 20 ms step and drops the fraction: 90 points in 150 ms are 7.5
  // steps, so the speed is 12. Zero elapsed time gives infinity or NaN, which must not reach the
  // content's position.
  const double v = std::trunc(distance / (elapsedMs / kGestureStepMs));
  return std::isfinite(v) ? v : 0;
}
}  // namespace

// ---- ScrollBar --------------------------------------------------------------------------------

void ScrollBar::update(double scrollX, double scrollY) {
  // Scrolling during a fade brings the bar back at full strength. Resetting fading_ lets the next
  // clear() start a new fade.
  tween::Tween::killTweensOf(this);
  fading_ = false;
  setAlpha(1);
  auto& g = graphics();
  g.clear();
  thumbStart_ = thumbLength_ = 0;
  // thumbStart_ and thumbLength_ describe the vertical thumb only; the horizontal axis is drawn
  // without recording its result. Both stay 0 when nothing overflows vertically.
  if (verticalScrollEnabled && contentHeight > visibleHeight && visibleHeight > 0)
    std::tie(thumbStart_, thumbLength_) = drawAxis(g, true, visibleWidth - kInset, visibleHeight, contentHeight, scrollY);
  if (horizontalScrollEnabled && contentWidth > visibleWidth && visibleWidth > 0)
    drawAxis(g, false, visibleHeight - kInset, visibleWidth, contentWidth, scrollX);
}

// Fades the bar out and only then erases it. Calls during a running fade do nothing, so the fade
// is not restarted. The bar must be owned by a shared_ptr, because shared_from_this() throws
// otherwise.
void ScrollBar::clear() {
  if (fading_) return;
  fading_ = true;
  auto self = std::static_pointer_cast<ScrollBar>(shared_from_this());
  std::weak_ptr<ScrollBar> weak = self;
  tween::Tween::to(self, kFadeMs, {{tween::Prop::Alpha, 0}},
                   {.delayMs = 0, .ease = tween::ease::quadOut, .onUpdate = {}, .onComplete = [weak] {
                      if (auto bar = weak.lock()) {
                        bar->graphics().clear();
                        bar->thumbStart_ = bar->thumbLength_ = 0;
                        // The drawing is gone by now, so full alpha shows nothing and leaves the
                        // bar ready for the next update().
                        bar->setAlpha(1);
                        bar->fading_ = false;
                      }
                    }});
}

// ---- ScrollControler --------------------------------------------------------------------------

ScrollControler::ScrollControler(DisplayObjectContainer& window, Sprite& content, ScrollBar& bar)
    : window_(window), content_(content), bar_(bar) {
  // Pointer listeners are attached only when the content is added to a stage, so the controler has
  // to exist before that, as it does in ScrollableContainer's constructor.
  content_.addEventListener(events::kAddedToStage, Listener::of(this, &ScrollControler::onStage));
  content_.addEventListener(events::kRemovedFromStage, Listener::of(this, &ScrollControler::onLeaveStage));
}

ScrollControler::~ScrollControler() {
  // Every listener is bound to this object, so all of them must go before it does. The leave-stage
  // handler ignores its event and already drops the frame, release, press and pointer-leave
  // listeners.
  Event none(events::kRemovedFromStage);
  onLeaveStage(none);
  content_.removeEventListener(events::kAddedToStage, Listener::of(this, &ScrollControler::onStage));
  content_.removeEventListener(events::kRemovedFromStage, Listener::of(this, &ScrollControler::onLeaveStage));
  if (auto b = up_.lock()) b->removeEventListener(events::kClick, Listener::of(this, &ScrollControler::onUp));
  if (auto b = down_.lock()) b->removeEventListener(events::kClick, Listener::of(this, &ScrollControler::onDown));
}

void ScrollControler::onStage(Event&) {
  if (stage_ || !content_.stage()) return;
  stage_ = content_.stage();
  content_.addEventListener(events::kMouseDown, Listener::of(this, &ScrollControler::onPress));
  stage_->addEventListener(events::kMouseLeave, Listener::of(this, &ScrollControler::onPointerLeave));
}

void ScrollControler::onLeaveStage(Event&) {
  stopFrames();
  // Has to run while stage_ is still set, since listenRelease() does nothing without a stage.
  listenRelease(false);
  content_.removeEventListener(events::kMouseDown, Listener::of(this, &ScrollControler::onPress));
  if (stage_) stage_->removeEventListener(events::kMouseLeave, Listener::of(this, &ScrollControler::onPointerLeave));
  stage_ = nullptr;
  follow_ = false;
}

// Measured in the window's space, which stays put while the content moves; in the content's own
// space each drag step would shift the reading.
Point ScrollControler::pointer() const {
  const Point at = stage_ ? stage_->pointer() : Point{};
  return window_.globalToLocal(at);
}

void ScrollControler::listenRelease(bool on) {
  if (!stage_) return;
  if (on) stage_->addEventListener(events::kMouseUp, Listener::of(this, &ScrollControler::onRelease));
  else stage_->removeEventListener(events::kMouseUp, Listener::of(this, &ScrollControler::onRelease));
}

void ScrollControler::onPress(Event&) {
  start_ = pointer();
  startMs_ = Loop::current().nowMs();
  // The distance from the content's origin to the pointer stays fixed during a drag. A press at y
  // 120 with the content at -30 stores 150, so moving the pointer to 100 puts the content at -50.
  offset_ = {start_.x - content_.x(), start_.y - content_.y()};
  follow_ = true;
  listenRelease(true);
  startFrames(Step::Fling);
}

void ScrollControler::onRelease(Event&) {
  const Point end = pointer();
  const double elapsed = static_cast<double>(Loop::current().nowMs() - startMs_);
  left_ = end.x <= start_.x;
  up_dir_ = end.y <= start_.y;
  // A disabled axis gets no speed: no fling ever moves it.
  speedX_ = horizontalScrollEnabled ? gestureSpeed(end.x - start_.x, elapsed) : 0;
  speedY_ = verticalScrollEnabled ? gestureSpeed(end.y - start_.y, elapsed) : 0;
  offset_ = {};
  follow_ = false;
  // Clamping comes after the speeds are set, so that a release at or past an edge also cancels the
  // speed on that axis.
  clampX();
  clampY();
  listenRelease(false);
}

// Ends the drag but leaves the release listener on, so a later mouse up still works out its speed
// from the original press.
void ScrollControler::onPointerLeave(Event&) {
  follow_ = false;
  clampX();
  clampY();
}

void ScrollControler::startFrames(Step step) {
  // The step kind changes even when frames already run, so a press takes over from a button scroll
  // and a click from a fling, without a second listener.
  step_ = step;
  if (frames_) return;
  frames_ = true;
  content_.addEventListener(events::kEnterFrame, Listener::of(this, &ScrollControler::onFrame));
}

void ScrollControler::stopFrames() {
  if (!frames_) return;
  frames_ = false;
  step_ = Step::None;
  content_.removeEventListener(events::kEnterFrame, Listener::of(this, &ScrollControler::onFrame));
}

void ScrollControler::onFrame(Event&) {
  if (follow_) {
    // The position is not clamped while dragging, so the content can be pulled past its edge until
    // the release or the pointer leaving puts it back.
    if (verticalScrollEnabled) content_.setY(pointer().y - offset_.y);
    redrawBar();
    return;
  }
  // Also discards the 1 that the slowing below adds to an axis already at rest; without this a
  // resting axis would start to creep and gain speed.
  if (std::fabs(speedX_) < kRestSpeed) speedX_ = 0;
  if (std::fabs(speedY_) < kRestSpeed) speedY_ = 0;
  if (speedX_ == 0 && speedY_ == 0) {
    bar_.clear();
    stopFrames();
    return;
  }
  if (step_ == Step::Button) {
    // Moves before clamping, because clampAxis() zeroes the speed at y = 0 and the content could
    // otherwise never leave the top edge. A click starts at 10 and loses 1 a frame, so it moves 10
    // + 9 + ... + 4 = 49 points in seven frames unless an edge stops it.
    content_.setY(content_.y() + speedY_);
    clampX();
    clampY();
    speedY_ += up_dir_ ? -1 : 1;
  } else {
    content_.setX(content_.x() + speedX_);
    content_.setY(content_.y() + speedY_);
    clampX();
    clampY();
    // Brings each speed towards zero. After a fling up_dir_ means a negative speed, after a button
    // click a positive one, which is why the signs here are the reverse of the button branch.
    speedX_ += left_ ? 1 : -1;
    speedY_ += up_dir_ ? 1 : -1;
  }
  redrawBar();
}

void ScrollControler::redrawBar() { bar_.update(content_.x(), content_.y()); }

namespace {
// Returns the clamped position; zeroes the speed when it had to hold the content.
double clampAxis(double pos, double content, double visible, double& speed) {
  // Content that fits is pinned to 0. Otherwise the range is visible - content to 0: with content
  // 400 and visible 200, -230 becomes -200 and 30 becomes 0. A position exactly on an edge counts
  // as held and loses its speed too.
  if (content <= visible) {
    speed = 0;
    return 0;
  }
  if (pos + content <= visible) {
    speed = 0;
    return visible - content;
  }
  if (pos >= 0) {
    speed = 0;
    return 0;
  }
  return pos;
}
}  // namespace

void ScrollControler::clampX() { content_.setX(clampAxis(content_.x(), contentWidth, visibleWidth, speedX_)); }
void ScrollControler::clampY() { content_.setY(clampAxis(content_.y(), contentHeight, visibleHeight, speedY_)); }

void ScrollControler::setUpButton(std::shared_ptr<InteractiveObject> button) {
  // The old button is unhooked first, or it would go on scrolling. Passing null only unhooks.
  if (auto old = up_.lock()) old->removeEventListener(events::kClick, Listener::of(this, &ScrollControler::onUp));
  up_ = button;
  if (button) button->addEventListener(events::kClick, Listener::of(this, &ScrollControler::onUp));
}

void ScrollControler::setDownButton(std::shared_ptr<InteractiveObject> button) {
  if (auto old = down_.lock()) old->removeEventListener(events::kClick, Listener::of(this, &ScrollControler::onDown));
  down_ = button;
  if (button) button->addEventListener(events::kClick, Listener::of(this, &ScrollControler::onDown));
}

void ScrollControler::onUp(Event&) {
  // A positive speed moves the content down and so reveals what lies above.
  speedY_ = kButtonSpeed;
  up_dir_ = true;
  startFrames(Step::Button);
}

void ScrollControler::onDown(Event&) {
  speedY_ = -kButtonSpeed;
  up_dir_ = false;
  startFrames(Step::Button);
}

// ---- ScrollableContainer ----------------------------------------------------------------------

ScrollableContainer::ScrollableContainer()
    : content_(make<Sprite>()), mask_(make<Shape>()), bar_(make<ScrollBar>()) {
  // The order of adding sets the stacking: the bar lies above the content. Only the content is
  // masked, so the bar is not clipped.
  Sprite::addChild(content_);
  Sprite::addChild(mask_);
  Sprite::addChild(bar_);
  content_->setMask(mask_);
  controler_ = std::make_unique<ScrollControler>(*this, *content_, *bar_);
}

// Tells an update still queued in the loop that this object is gone.
ScrollableContainer::~ScrollableContainer() { *alive_ = false; }

void ScrollableContainer::setWidth(double w) {
  if (w == visibleWidth_) return;
  visibleWidth_ = w;
  setNeedUpdate(true);
}

void ScrollableContainer::setHeight(double h) {
  if (h == visibleHeight_) return;
  visibleHeight_ = h;
  setNeedUpdate(true);
}

void ScrollableContainer::setHorizontalScrollEnabled(bool on) {
  horizontal_ = controler_->horizontalScrollEnabled = bar_->horizontalScrollEnabled = on;
}

void ScrollableContainer::setVerticalScrollEnabled(bool on) {
  vertical_ = controler_->verticalScrollEnabled = bar_->verticalScrollEnabled = on;
}

std::optional<double> ScrollableContainer::getStyle(const std::string& name) const {
  if (name == "bgColor") return bgColor_;
  if (name == "bgAlpha") return bgAlpha_;
  if (name == "borderColor") return borderColor_;
  return std::nullopt;
}

void ScrollableContainer::setStyle(const std::string& name, double value) {
  // The border colour is optional and means no border until set, so it needs a different slot type
  // from the two plain values. Unknown names are ignored.
  std::optional<double>* slot = nullptr;
  double* plain = nullptr;
  if (name == "bgColor") plain = &bgColor_;
  else if (name == "bgAlpha") plain = &bgAlpha_;
  else if (name == "borderColor") slot = &borderColor_;
  else return;
  if (plain) {
    if (*plain == value) return;
    *plain = value;
  } else {
    if (*slot == value) return;
    *slot = value;
  }
  setNeedUpdate(true);
}

void ScrollableContainer::setNeedUpdate(bool on) {
  // Several changes in a row queue one update, since the flag is already set after the first.
  // Without a current loop nothing is queued, and validateNow() does the drawing.
  if (needUpdate_ == on) return;
  needUpdate_ = on;
  if (!on || !Loop::hasCurrent()) return;
  std::weak_ptr<bool> alive = alive_;
  Loop::current().defer([this, alive] {
    auto a = alive.lock();
    if (a && *a && needUpdate_) update();
  });
}

void ScrollableContainer::validateNow() {
  // Measures first because items may have changed size since they were added, and update() passes
  // the measured sizes on.
  measure();
  update();
}

void ScrollableContainer::measure() {
  double w = 0, h = 0;
  for (const auto& child : content_->children()) {
    const Rect r = child->getBounds(content_.get());
    w = std::max(w, r.right());
    h = std::max(h, r.bottom());
  }
  contentWidth_ = w;
  // Leaves 5 points below the lowest item: bottoms at 120 and 300 give 305. An empty pane gets 0,
  // not 5. Extents start from 0, so parts left of or above the origin add nothing.
  contentHeight_ = content_->numChildren() > 0 ? h + 5 : 0;
  share();
}

void ScrollableContainer::share() {
  auto& c = *controler_;
  c.visibleWidth = bar_->visibleWidth = visibleWidth_;
  c.visibleHeight = bar_->visibleHeight = visibleHeight_;
  c.contentWidth = bar_->contentWidth = contentWidth_;
  c.contentHeight = bar_->contentHeight = contentHeight_;
}

void ScrollableContainer::update() {
  if (visibleWidth_ <= 0 || visibleHeight_ <= 0) return;
  ++updates_;
  auto& g = graphics();
  g.clear();
  if (borderColor_) g.lineStyle(1, static_cast<uint32_t>(*borderColor_));
  g.beginFill(static_cast<uint32_t>(bgColor_), 0);
  g.drawRect(0, 0, visibleWidth_, visibleHeight_);
  g.endFill();
  auto& m = mask_->graphics();
  m.clear();
  m.beginFill(0x000000, 1);
  // Inset by 1 on each side so the content cannot cover the border: a 200 by 100 pane shows 198 by
  // 98.
  m.drawRect(1, 1, visibleWidth_ - 2, visibleHeight_ - 2);
  m.endFill();
  share();
  // Cleared directly, so an update still waiting in the loop finds nothing left to do.
  needUpdate_ = false;
}

DisplayObjectPtr ScrollableContainer::addItem(DisplayObjectPtr child) {
  auto out = content_->addChild(std::move(child));
  // Every add or remove measures again so that the scroll range follows the items; setItemIndex()
  // skips this, as order does not affect the extents.
  measure();
  return out;
}
DisplayObjectPtr ScrollableContainer::addItemAt(DisplayObjectPtr child, int index) {
  auto out = content_->addChildAt(std::move(child), index);
  measure();
  return out;
}
DisplayObjectPtr ScrollableContainer::removeItem(const DisplayObjectPtr& child) {
  auto out = content_->removeChild(child);
  measure();
  return out;
}
DisplayObjectPtr ScrollableContainer::removeItemAt(int index) {
  auto out = content_->removeChildAt(index);
  measure();
  return out;
}
void ScrollableContainer::setItemIndex(const DisplayObjectPtr& child, int index) { content_->setChildIndex(child, index); }
DisplayObjectPtr ScrollableContainer::getItemAt(int index) const { return content_->getChildAt(index); }
DisplayObjectPtr ScrollableContainer::getItemByName(const std::string& name) const {
  return content_->getChildByName(name);
}
int ScrollableContainer::getItemIndex(const DisplayObject* child) const { return content_->getChildIndex(child); }
int ScrollableContainer::numItems() const { return content_->numChildren(); }

}  // namespace rt
